// Windows: the record is in the system's ANSI code page. A character that the code
// page lacks would become the code page's default character, "?": a save refuses it
// first (CheckRecordCarries).

#include "RowValueText.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "CoreText.h"
#include "VornError.h"

namespace vorn::ui {

wxString FromRowValue(std::string_view value) {
    // The conversion calls reject a length of 0, so empty text is answered before them.
    if (value.empty()) return wxString();
    const int bytes = static_cast<int>(value.size());
    // The first call only measures. The length is given explicitly, so no terminating null is
    // counted and the buffer gets exactly the text.
    const int length = MultiByteToWideChar(CP_ACP, 0, value.data(), bytes, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, value.data(), bytes, text.data(), length);
    return wxString(text);
}

std::string ToRowValue(const wxString& text) {
    const std::wstring wide = text.ToStdWstring();
    if (wide.empty()) return std::string();
    const int chars = static_cast<int>(wide.size());
    // Measured first here too: in a multi-byte code page one UTF-16 unit can take more than one
    // byte.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, nullptr, 0, nullptr, nullptr);
    std::string value(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, value.data(), size, nullptr, nullptr);
    return value;
}

namespace {

// Whether the code page has every one of these UTF-16 units' characters.
bool CodePageHas(const wchar_t* units, int count) {
    BOOL usedDefault = FALSE;
    // Without best-fit mapping, a character that would be replaced by a lookalike also counts as
    // lacking.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, count, nullptr, 0, nullptr, &usedDefault);
    return !usedDefault;
}

std::optional<char32_t> FirstCharacterLacking(const std::wstring& wide) {
    // UTF-8 is settled first because WideCharToMultiByte fails for it when asked whether the
    // default character was used. The whole text is then tried in one call, and only text that
    // fails is searched character by character.
    if (GetACP() == CP_UTF8 || CodePageHas(wide.data(), static_cast<int>(wide.size()))) return std::nullopt;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // A high surrogate followed by a low one is tested as a pair, since neither half is a
        // character by itself.
        const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                          wide[i + 1] <= 0xDFFF;
        const int units = pair ? 2 : 1;
        if (!CodePageHas(wide.data() + i, units)) {
            if (!pair) return static_cast<char32_t>(wide[i]);
            // Joins the pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            return 0x10000 + ((static_cast<char32_t>(wide[i]) - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
        }
        // Steps over the low half of a pair; the loop's own increment does the rest.
        i += units - 1;
    }
    return std::nullopt;
}

}  // namespace

void CheckRecordCarries(std::string_view key, const wxString& text) {
    const std::wstring wide = text.ToStdWstring();
    const std::optional<char32_t> lacking = FirstCharacterLacking(wide);
    if (!lacking) return;
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(*lacking));
    const wxString character = wxString(wxUniChar(static_cast<wxUint32>(*lacking)));
    // The message is UTF-8, hence ToCore: ToRowValue would lose the very character being named.
    throw VornError(std::string("В поле «") + std::string(key) + "» символ «" + ToCore(character) + "» (" + codePoint +
                    ") отсутствует в кодовой странице Windows " + std::to_string(GetACP()) +
                    ": запись не сохранена, уберите его");
}

}  // namespace vorn::ui
