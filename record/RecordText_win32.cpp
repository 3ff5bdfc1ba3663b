// On Windows the record is in the ANSI code page, as the profile functions and the
// monitor read it.

#include "RecordText.h"

#include <windows.h>

#include <algorithm>

namespace vorn {

namespace {

std::wstring WideFrom(UINT codePage, DWORD flags, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    if (n > 0) MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), n);
    return wide;
}

std::string Utf8From(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The code page gives a byte it leaves undefined as the C1 control of the same number
// (cp1251's 0x98): no text, so it is kept as the byte it is.
bool IsUndefinedByte(std::wstring_view decoded) {
    return decoded.empty() || (decoded.size() == 1 && decoded[0] >= 0x80 && decoded[0] <= 0x9F);
}

char32_t CodePointAt(std::wstring_view wide, std::size_t& i) {
    const char32_t unit = wide[i++];
    if (unit >= 0xD800 && unit <= 0xDBFF && i < wide.size() && wide[i] >= 0xDC00 && wide[i] <= 0xDFFF)
        return 0x10000 + ((unit - 0xD800) << 10) + (wide[i++] - 0xDC00);
    return unit;
}

}  // namespace

std::string RecordTextToUtf8(std::string_view bytes) {
    if (GetACP() == CP_UTF8) return std::string(bytes);
    // Text without an undefined byte, the usual case, is converted in one go; only text
    // that decodes to a C1 control somewhere is walked byte by byte to find which.
    std::wstring whole = WideFrom(CP_ACP, 0, bytes);
    if (std::none_of(whole.begin(), whole.end(), [](wchar_t c) { return c >= 0x80 && c <= 0x9F; }))
        return Utf8From(whole);
    std::string out;
    out.reserve(bytes.size());
    std::size_t plain = 0;  // the start of the bytes not yet converted
    const auto flush = [&](std::size_t end) {
        out += Utf8From(WideFrom(CP_ACP, 0, bytes.substr(plain, end - plain)));
        plain = end;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = IsDBCSLeadByteEx(CP_ACP, byte) && i + 1 < bytes.size() ? 2 : 1;
        if (IsUndefinedByte(WideFrom(CP_ACP, MB_ERR_INVALID_CHARS, bytes.substr(i, length)))) {
            flush(i);
            out.append(bytes.substr(i, length));
            plain = i + length;
        }
        i += length;
    }
    flush(bytes.size());
    return out;
}

RecordTextFromUtf8Result RecordTextFromUtf8(std::string_view utf8) {
    if (GetACP() == CP_UTF8) return {std::string(utf8), std::nullopt};
    const std::wstring wide = WideFrom(CP_UTF8, 0, utf8);
    RecordTextFromUtf8Result result;
    for (std::size_t i = 0; i < wide.size();) {
        const std::size_t start = i;
        const char32_t code = CodePointAt(wide, i);
        const int length = static_cast<int>(i - start);
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data() + start, length, bytes,
                                          sizeof bytes, nullptr, &usedDefault);
        if (n <= 0 || usedDefault) {
            result.missing = code;
            return result;
        }
        result.bytes.append(bytes, static_cast<std::size_t>(n));
    }
    return result;
}

}  // namespace vorn
