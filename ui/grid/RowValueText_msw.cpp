// Windows: the record is in the system's ANSI code page. A character that the code
// page lacks would become the code page's default character, "?": a save refuses it
// first (ToRecordValue).

#include "RowValueText.h"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "CodePageText.h"
#include "CoreText.h"
#include "VornError.h"

namespace vorn::ui {

wxString FromRowValue(std::string_view value) { return wxString(WideFromCodePage(CodePage::Ansi, value)); }

RecordBytes ToRecordBytes(const wxString& text) {
    AnsiText ansi = AnsiFromWide(text.ToStdWstring());
    return {std::move(ansi.bytes), ansi.lacked ? std::optional<char32_t>(ansi.lacked->codePoint) : std::nullopt};
}

std::string ToRecordValue(std::string_view key, const wxString& text) {
    RecordBytes record = ToRecordBytes(text);
    if (!record.lacked) return std::move(record.bytes);
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(*record.lacked));
    const wxString character = wxString(wxUniChar(static_cast<wxUint32>(*record.lacked)));
    throw VornError(std::string("В поле «") + std::string(key) + "» символ «" + ToCore(character) + "» (" + codePoint +
                    ") отсутствует в кодовой странице Windows " + std::to_string(GetACP()) +
                    ": запись не сохранена, уберите его");
}

}  // namespace vorn::ui
