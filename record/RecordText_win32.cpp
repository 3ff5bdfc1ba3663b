// On Windows the record is in the ANSI code page, as the profile functions and the
// monitor read it.

#include "RecordText.h"

#include <windows.h>

#include <algorithm>

#include "CodePageText.h"

namespace vorn {

namespace {

bool IsC1Control(wchar_t c) { return c >= 0x80 && c <= 0x9F; }

// The code page gives a byte it leaves undefined as the C1 control of the same number
// (cp1251's 0x98): no text, so it is kept as the byte it is.
bool IsUndefinedCharacter(std::string_view character) {
    const std::optional<std::wstring> decoded = WideFromCodePageStrictly(CodePage::Ansi, character);
    return !decoded || decoded->empty() || (decoded->size() == 1 && IsC1Control((*decoded)[0]));
}

}  // namespace

std::string RecordTextToUtf8(std::string_view bytes) {
    if (GetACP() == CP_UTF8) return std::string(bytes);
    // Text without an undefined byte, the usual case, is converted in one go; only text
    // that decodes to a C1 control somewhere is walked byte by byte to find which.
    const std::wstring whole = WideFromCodePage(CodePage::Ansi, bytes);
    if (std::none_of(whole.begin(), whole.end(), IsC1Control)) return CodePageFromWide(CodePage::Utf8, whole);
    std::string out;
    out.reserve(bytes.size());
    std::size_t plain = 0;  // the start of the bytes not yet converted
    const auto flush = [&](std::size_t end) {
        out += CodePageFromWide(CodePage::Utf8, WideFromCodePage(CodePage::Ansi, bytes.substr(plain, end - plain)));
        plain = end;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = IsDBCSLeadByteEx(CP_ACP, byte) && i + 1 < bytes.size() ? 2 : 1;
        if (IsUndefinedCharacter(bytes.substr(i, length))) {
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
    AnsiText text = AnsiFromWide(WideFromCodePage(CodePage::Utf8, utf8));
    RecordTextFromUtf8Result result{std::move(text.bytes), std::nullopt};
    if (text.lacked) result.missing = text.lacked->codePoint;
    return result;
}

}  // namespace vorn
