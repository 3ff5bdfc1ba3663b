/*
 * Supplies the Linux values that the tests compare against, and helpers that work out or inspect
 * what the store and the reports should contain. Tests read the constants directly; the text
 * functions only turn one string into another. Two functions reach outside the process: one
 * changes a file's mode, the other runs a Python reader through a shell and hands back what it
 * printed.
 */
#include "TestPlatform.h"

#include <cstdio>

#include <sys/stat.h>

namespace vorn::test {

const char* const kSettingsFileName = "./VornSender.ini";
const char* const kRefusedWriteMessage = "Unable to write to ./VornSender.ini";
// The largest size_t, so no length a test compares with it counts as too long.
const std::size_t kLongestKeptValue = std::string::npos;

const std::vector<RecordTextCase> kRecordTextCases{
    {"Cyrillic", "Привет, мир", "Привет, мир", "\"Привет, мир\"", "Привет, мир"},
    {"FourByteCharacter", "k=\xf0\x9f\x98\x80", "k=\xf0\x9f\x98\x80", "\"k=\xf0\x9f\x98\x80\"", "k=\xf0\x9f\x98\x80"},
    {"NotUtf8", "a\xff\xfez", "a\xff\xfez", "\"a\\udcff\\udcfez\"", "a\\xff\\xfez"},
    {"OverlongForm", "\xe0\x80\x80!", "\xe0\x80\x80!", "\"\\udce0\\udc80\\udc80!\"", "\\xe0\\x80\\x80!"},
};
const std::string kCharacterTheRecordLacks;
const char* const kCodePointTheRecordLacks = "";

// Without a user locale, a fixed unambiguous form.
const DateTexts kDateTexts{"2026-12-16", "2026-12-16 00:00:00", "2026-12-16 13:05:09"};
const char* const kDateTimePattern = R"(\d{4}-\d\d-\d\d( \d\d:\d\d:\d\d)?)";

// New lines take the platform's own ending, LF.
std::string InNewFileLineEnds(std::string_view text) { return std::string(text); }

// Trimmed, as the names in the file are read.
std::string NewNameInFile(std::string_view asked) {
    // For " a b\t" begin is 1 and the last non-blank is at 3, so three characters, "a b", remain.
    // A name of blanks alone must return early: substr throws when it starts at npos.
    const std::size_t begin = asked.find_first_not_of(" \t");
    return begin == std::string_view::npos
               ? ""
               : std::string(asked.substr(begin, asked.find_last_not_of(" \t") - begin + 1));
}

const char* const kNoMonitorSaid = "no monitor owns vorn.TFSkaldor";

const char* const kFullDevice = "/dev/full";

void MakeReadOnly(const std::filesystem::path& file) { ::chmod(file.c_str(), 0444); }

// The script stands in single quotes for the shell, so it uses only double quotes itself.
std::string JunitReaderSays(const std::filesystem::path& report) {
    // Debian's own Python, where the package puts the reader (not one a user put first on PATH).
    const std::string command =
        "/usr/bin/python3 -c 'import sys, junitparser\n"
        "for suite in junitparser.JUnitXml.fromfile(sys.argv[1]):\n"
        "    for case in suite:\n"
        "        kind = case.result[0].__class__.__name__.lower() if case.result else \"passed\"\n"
        "        print(case.name + \": \" + kind)' '" +
        report.string() + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        // A non-zero status puts the failure in the returned text, so a comparison shows it.
        if (::pclose(pipe) != 0) return "the reader failed: " + out;
    }
    return out;
}

}  // namespace vorn::test
