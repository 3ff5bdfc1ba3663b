#pragma once
// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// The length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8SequenceLength(std::string_view s);

// The code point of a valid sequence of that length at the start of `s`.
char32_t Utf8CodePoint(std::string_view s, std::size_t length);

// True when all of `s` is valid UTF-8.
bool IsValidUtf8(std::string_view s);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(char32_t code, std::string& out);

// Hands `unit` the UTF-16 units of a code point: itself, or its surrogate pair above U+FFFF.
template <class Unit>
void ForEachUtf16Unit(char32_t code, Unit unit) {
    if (code < 0x10000) {
        unit(code);
        return;
    }
    unit(0xD800 + ((code - 0x10000) >> 10));
    unit(0xDC00 + ((code - 0x10000) & 0x3FF));
}

}  // namespace vorn
