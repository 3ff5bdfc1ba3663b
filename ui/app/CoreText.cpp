#include "CoreText.h"

#include <wx/strconv.h>

#include <iterator>
#include <utility>

#include "Utf8.h"

namespace vorn::ui {

namespace {
// Invalid bytes become private-use characters and turn back into the same bytes.
const wxMBConvUTF8& Conversion() {
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}
}  // namespace

namespace {

// Valid UTF-8, nearly always the case, is checked and decoded in one pass straight into the
// string, made once at its full size: a value of megabytes is a wide string of four times
// as many, and the toolkit's own conversion makes it twice.
bool AppendValidUtf8(std::string_view text, wxString& out) {
    out.reserve(text.size());  // never fewer bytes than characters
    wchar_t chunk[4096];
    std::size_t filled = 0;
    const auto put = [&](wchar_t c) {
        if (filled == std::size(chunk)) out.append(chunk, std::exchange(filled, 0));
        chunk[filled++] = c;
    };
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0) return false;
        const char32_t code = Utf8CodePoint(text, length);
        if constexpr (sizeof(wchar_t) == 2)  // Windows: UTF-16
            ForEachUtf16Unit(code, [&put](char32_t unit) { put(static_cast<wchar_t>(unit)); });
        else
            put(static_cast<wchar_t>(code));
        text.remove_prefix(length);
    }
    out.append(chunk, filled);
    return true;
}

}  // namespace

wxString FromCore(std::string_view text) {
    wxString decoded;  // one string returned, so that it is not copied (wxString has no move)
    if (!AppendValidUtf8(text, decoded)) decoded = wxString(text.data(), Conversion(), text.size());
    return decoded;
}

std::string ToCore(const wxString& text) {
    const wxScopedCharBuffer bytes = text.mb_str(Conversion());
    return std::string(bytes.data(), bytes.length());
}

}  // namespace vorn::ui
