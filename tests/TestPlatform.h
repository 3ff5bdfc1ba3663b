#pragma once
// What the tests expect of the platform's own store where platforms differ. One
// implementation file per platform; CMake picks it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::test {

// The tool's settings file as this platform spells "VornSender.ini in the working folder",
// and the refusal of a write to it.
extern const char* const kSettingsFileName;
extern const char* const kRefusedWriteMessage;

// The longest value, in bytes as written to the file, that this platform's store keeps
// whole: the Windows profile functions cut or garble a longer one (measured under Wine,
// and the limit of older Windows); the Linux store has none.
extern const std::size_t kLongestKeptValue;

// A record's value as the settings file holds it, read as text: in code page 1251 on
// Windows (the tests run in a Russian locale there), UTF-8 on Linux. `text` keeps a byte
// that is no text as it is; `json` is the monitor's JSON string for the value, and
// `report` the value in its text report.
struct RecordTextCase {
    const char* name;
    std::string bytes;
    std::string text;
    std::string json;
    std::string report;
};
extern const std::vector<RecordTextCase> kRecordTextCases;
// A character a value typed on the command line cannot carry into the record, as UTF-8
// with its code point; empty where the record holds any character.
extern const std::string kCharacterTheRecordLacks;
extern const char* const kCodePointTheRecordLacks;

// `text` as the store writes it into a new file: each "\n" becomes this platform's line end.
std::string InNewFileLineEnds(std::string_view text);

// How the store spells a new section or key in the file when asked for it with blanks
// around its name. Either store reads it back by the name without them.
std::string NewNameInFile(std::string_view asked);

// The date defaults as the tests' locale writes them (LC_ALL=C; under Wine that is
// English, United States): 2026-12-16 at midnight, at 00:00:00.001 and at 13:05:09.
struct DateTexts {
    const char* midnight;
    const char* justAfterMidnight;
    const char* afternoon;
};
extern const DateTexts kDateTexts;
// Any moment in that form.
extern const char* const kDateTimePattern;

// A JUnit report as a JUnit reader sees it (Debian's python3-junitparser on Linux): one line
// per test case, "name: passed|failure|error", or "" where this platform has no reader.
std::string JunitReaderSays(const std::filesystem::path& report);

// A file that takes no byte, as a full disk ("/dev/full"), or "" where the platform has none.
extern const char* const kFullDevice;

// What vorn-send says on standard error where no monitor is there to find.
extern const char* const kNoMonitorSaid;

// Makes the file read-only the way a user of this platform does.
void MakeReadOnly(const std::filesystem::path& file);

}  // namespace vorn::test
