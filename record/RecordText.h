#pragma once
// The record's values as the settings file holds them (UTF-8 on Linux, the system's ANSI
// code page on Windows), and UTF-8, the text of the command line and the console.
// One implementation file per platform; CMake picks it.

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// `bytes` as UTF-8 for printing. A byte that is no text in the record's encoding (not
// UTF-8 on Linux; a byte the code page leaves undefined on Windows) is kept as it is, so
// it stays invalid UTF-8 and a printer shows it escaped.
std::string RecordTextToUtf8(std::string_view bytes);

struct RecordTextFromUtf8Result {
    std::string bytes;
    std::optional<char32_t> missing;  // the first character the record's encoding lacks
};

// UTF-8 text in the record's encoding. A character it lacks is reported, never replaced
// silently.
RecordTextFromUtf8Result RecordTextFromUtf8(std::string_view utf8);

}  // namespace vorn
