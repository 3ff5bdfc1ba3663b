#pragma once
// Text between the system's wide form (UTF-16) and a code page's bytes, converted here and
// nowhere else: the record's ANSI bytes, the window's rows, the tools' command line and a
// data file in the code page --encoding names. Windows only (CodePageText_win32.cpp): on
// Linux the text is UTF-8 throughout.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// A code page by the system's number for it; the two the tool itself uses have names.
enum class CodePage : unsigned { Ansi = 0, Utf8 = 65001 };

// `bytes` of the code page as UTF-16; a byte that is no text there comes out as the system
// decodes it.
std::wstring WideFromCodePage(CodePage page, std::string_view bytes);
// The same, or nothing where some byte is no text of the code page.
std::optional<std::wstring> WideFromCodePageStrictly(CodePage page, std::string_view bytes);

// UTF-16 as the code page's bytes; a character the code page lacks becomes a stand-in (a
// similar letter, else the default character "?"), as in any ANSI program.
std::string CodePageFromWide(CodePage page, std::wstring_view wide);

struct CharacterLacked {
    std::size_t index;  // where it starts in the text converted, in UTF-16 units
    char32_t codePoint;
};

struct AnsiText {
    std::string bytes;  // the whole text, or the part before the character lacked
    std::optional<CharacterLacked> lacked;
};

// UTF-16 as bytes of the ANSI code page, strictly: no stand-in for a character the code
// page lacks, which is reported instead (the first one, where it is and which it is).
AnsiText AnsiFromWide(std::wstring_view wide);

}  // namespace vorn
