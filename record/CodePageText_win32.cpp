#include "CodePageText.h"

#include <windows.h>

namespace vorn {

namespace {

static_assert(static_cast<UINT>(CodePage::Ansi) == CP_ACP && static_cast<UINT>(CodePage::Utf8) == CP_UTF8);

UINT Number(CodePage page) { return static_cast<UINT>(page); }

std::wstring Wide(UINT page, DWORD flags, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(page, flags, bytes.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(page, flags, bytes.data(), size, wide.data(), n);
    return wide;
}

// `usedDefault` is asked for only where the code page allows it (not UTF-8); empty when
// the conversion fails.
std::string Narrow(UINT page, DWORD flags, std::wstring_view wide, BOOL* usedDefault) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(page, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (WideCharToMultiByte(page, flags, wide.data(), size, bytes.data(), n, nullptr, usedDefault) != n) return {};
    return bytes;
}

// The code point at `i`, and `i` moved past it; a surrogate without its other half is its own.
char32_t CodePointAt(std::wstring_view wide, std::size_t& i) {
    const char32_t unit = wide[i++];
    if (unit >= 0xD800 && unit <= 0xDBFF && i < wide.size() && wide[i] >= 0xDC00 && wide[i] <= 0xDFFF)
        return 0x10000 + ((unit - 0xD800) << 10) + (wide[i++] - 0xDC00);
    return unit;
}

}  // namespace

std::wstring WideFromCodePage(CodePage page, std::string_view bytes) { return Wide(Number(page), 0, bytes); }

std::optional<std::wstring> WideFromCodePageStrictly(CodePage page, std::string_view bytes) {
    std::wstring wide = Wide(Number(page), MB_ERR_INVALID_CHARS, bytes);
    if (wide.empty() && !bytes.empty()) return std::nullopt;
    return wide;
}

std::string CodePageFromWide(CodePage page, std::wstring_view wide) { return Narrow(Number(page), 0, wide, nullptr); }

AnsiText AnsiFromWide(std::wstring_view wide) {
    // With UTF-8 as the ANSI code page only a surrogate without its other half is lacked.
    const UINT page = GetACP();
    const bool utf8 = page == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    const auto convert = [&](std::wstring_view part, std::string& bytes) {
        BOOL usedDefault = FALSE;
        bytes = Narrow(page, flags, part, utf8 ? nullptr : &usedDefault);
        return !usedDefault && (!bytes.empty() || part.empty());
    };
    // In one go where the code page has every character, the usual case; else character by
    // character up to the first it lacks.
    AnsiText text;
    if (convert(wide, text.bytes)) return text;
    text.bytes.clear();
    for (std::size_t i = 0; i < wide.size();) {
        const std::size_t start = i;
        const char32_t code = CodePointAt(wide, i);
        std::string bytes;
        if (!convert(wide.substr(start, i - start), bytes)) {
            text.lacked = CharacterLacked{start, code};
            return text;
        }
        text.bytes += bytes;
    }
    return text;
}

}  // namespace vorn
