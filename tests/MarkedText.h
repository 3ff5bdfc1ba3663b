#pragma once
// Settings files as an editor saves them with a byte-order mark, for tests.

#include <string>
#include <string_view>

namespace vorn::test {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// ASCII text as UTF-16LE, without a mark.
inline std::string Utf16Le(std::string_view ascii) {
    std::string out;
    for (const char c : ascii) out.append({c, '\0'});
    return out;
}

// How the text stands in a file that begins with `mark`: after it, as it is or in UTF-16LE.
inline std::string WithMark(std::string_view mark, std::string_view ascii) {
    return std::string(mark) + (mark == kUtf16LeMark ? Utf16Le(ascii) : std::string(ascii));
}

}  // namespace vorn::test
