#pragma once
// A data file that is not UTF-8: read from the encoding --encoding names, or (where the
// platform's record is in the system's code page) taken as the record's own bytes. One
// implementation file per platform; CMake picks it.

#include <string>
#include <string_view>

namespace vorn::send {

// `bytes` in the encoding `name` as UTF-8: on Linux any name iconv knows (CP1251,
// KOI8-R); on Windows a code page, by its number (1251) or as CP1251, WINDOWS-1251 or
// UTF-8. Throws UsageError for a name it does not know and for bytes that are no text in
// that encoding (naming their line).
std::string Utf8FromEncoding(std::string_view bytes, const std::string& name);

// Whether a file that is not UTF-8 and names no encoding is the record's own bytes: on
// Windows, text in the system's code page, as a spreadsheet saves "CSV" there. On Linux,
// whose record is UTF-8, such a file is refused.
extern const bool kForeignTextIsTheRecordsBytes;

// The line (from 1) on which byte `offset` of `bytes` stands.
inline std::size_t LineOfOffset(std::string_view bytes, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n') ++line;
    return line;
}

}  // namespace vorn::send
