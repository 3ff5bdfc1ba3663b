#include "CoreText.h"

#include <wx/strconv.h>

#include "Utf8.h"

namespace vorn::ui {

namespace {
// Invalid bytes become private-use characters and turn back into the same bytes.
const wxMBConvUTF8& Conversion() {
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}
}  // namespace

// Valid UTF-8, nearly always the case, takes the toolkit's plain and faster way.
wxString FromCore(std::string_view text) {
    if (IsValidUtf8(text)) return wxString::FromUTF8Unchecked(text.data(), text.size());
    return wxString(text.data(), Conversion(), text.size());
}

std::string ToCore(const wxString& text) {
    const wxScopedCharBuffer bytes = text.mb_str(Conversion());
    return std::string(bytes.data(), bytes.length());
}

}  // namespace vorn::ui
