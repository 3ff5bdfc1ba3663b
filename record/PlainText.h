#pragma once
// The small text rules the settings file, the count box and the command line share:
// blanks are spaces and tabs, and names compare without ASCII case.

#include <string_view>

namespace vorn {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

inline constexpr char kHexDigits[] = "0123456789abcdef";

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace vorn
