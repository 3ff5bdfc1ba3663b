#pragma once
// The small text rules the settings file, the count box and the command line share:
// blanks are spaces and tabs, and names compare without ASCII case.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace vorn {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

inline constexpr char kHexDigits[] = "0123456789abcdef";

// All of `text` as a whole number of that type (digits, a minus sign where the type has
// one), or nothing: no blanks, no plus sign, nothing out of range.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace vorn
