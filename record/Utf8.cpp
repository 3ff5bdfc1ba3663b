/*
 * Recognises, decodes and writes single UTF-8 sequences. Decoding and writing check nothing
 * themselves: a sequence must first have been measured with a nonzero length, and a code point
 * must be in range.
 */
#include "Utf8.h"

namespace vorn {

std::size_t Utf8SequenceLength(std::string_view s) {
    // Past the end this yields 0, which no continuation range accepts, so a sequence cut short
    // fails without a separate length check.
    const auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
    const unsigned lead = byte(0);
    if (lead < 0x80) return s.empty() ? 0 : 1;
    std::size_t length = 0;
    // Narrowing this range rules out overlong forms after E0 and F0, surrogates after ED, and code
    // points above U+10FFFF after F4.
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (in(lead, 0xC2, 0xDF))
        length = 2;
    else if (lead == 0xE0)
        length = 3, low = 0xA0;
    else if (in(lead, 0xE1, 0xEC) || in(lead, 0xEE, 0xEF))
        length = 3;
    else if (lead == 0xED)
        length = 3, high = 0x9F;
    else if (lead == 0xF0)
        length = 4, low = 0x90;
    else if (in(lead, 0xF1, 0xF3))
        length = 4;
    else if (lead == 0xF4)
        length = 4, high = 0x8F;
    else
        return 0;
    if (!in(byte(1), low, high)) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!in(byte(i), 0x80, 0xBF)) return 0;
    return length;
}

char32_t Utf8CodePoint(std::string_view s, std::size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The mask, indexed by length, strips the lead byte's marker. E2 82 AC gives 2, then 0x82,
    // then 0x20AC.
    char32_t code = static_cast<unsigned char>(s[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
    return code;
}

bool IsValidUtf8(std::string_view s) {
    while (!s.empty()) {
        const std::size_t n = Utf8SequenceLength(s);
        if (n == 0) return false;
        s.remove_prefix(n);
    }
    return true;
}

void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    const std::size_t n = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    char encoded[4];
    // Filled from the back, six bits at a time: 0x20AC gives AC, then 82, and the 2 left over
    // joins E0 as E2.
    for (std::size_t i = n - 1; i > 0; --i, code >>= 6) encoded[i] = static_cast<char>(0x80 | (code & 0x3F));
    encoded[0] = static_cast<char>(kLead[n] | code);
    out.append(encoded, n);
}

}  // namespace vorn
