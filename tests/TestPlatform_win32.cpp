#include "TestPlatform.h"

#include <windows.h>

#include <cstdio>

namespace vorn::test {

namespace {
// Into a pipe (a test run's log) the C runtime buffers the whole output, and a test program
// that dies under Wine leaves none of it, not even the test it died in: each line goes at once.
const bool kOutputUnbuffered = [] { return std::setvbuf(stdout, nullptr, _IONBF, 0) == 0; }();
}  // namespace

const char* const kSettingsFileName = ".\\VornSender.ini";
const char* const kRefusedWriteMessage = "Unable to write to .\\VornSender.ini";
const std::size_t kLongestKeptValue = 32766;

const std::vector<RecordTextCase> kRecordTextCases{
    {"Cyrillic", "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0", "Привет, мир", "\"Привет, мир\"", "Привет, мир"},
    {"NumeroAndQuotes", "\xb9 5 \xab\xf2\xe5\xea\xf1\xf2\xbb", "№ 5 «текст»", "\"№ 5 «текст»\"", "№ 5 «текст»"},
    // The one byte code page 1251 leaves undefined.
    {"UndefinedByte", "a\x98z", "a\x98z", "\"a\\udc98z\"", "a\\x98z"},
    {"Utf8BytesAreCp1251Too", "\xd0\x9a", "Рљ", "\"Рљ\"", "Рљ"},
};
const std::string kCharacterTheRecordLacks = "日";
const char* const kCodePointTheRecordLacks = "U+65E5";

// The short date and long time of English (United States).
const DateTexts kDateTexts{"12/16/2026", "12/16/2026 12:00:00 AM", "12/16/2026 1:05:09 PM"};
const char* const kDateTimePattern = R"(\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d\d:\d\d [AP]M)?)";

// The profile functions end every line they write with CRLF.
std::string InNewFileLineEnds(std::string_view text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
    return out;
}

// Wine's profile functions, which these tests run on, drop only the blanks before the name.
std::string NewNameInFile(std::string_view asked) {
    const std::size_t begin = asked.find_first_not_of(" \t");
    return begin == std::string_view::npos ? "" : std::string(asked.substr(begin));
}

const char* const kNoMonitorSaid = "no window of class TFSkaldor";

const char* const kFullDevice = "";

void MakeReadOnly(const std::filesystem::path& file) {
    SetFileAttributesA(file.string().c_str(), FILE_ATTRIBUTE_READONLY);
}

// No JUnit reader runs under Wine: the tests compare the report's text there.
std::string JunitReaderSays(const std::filesystem::path&) { return ""; }

}  // namespace vorn::test
