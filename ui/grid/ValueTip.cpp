#include "ValueTip.h"

#include <wx/window.h>

#include <iterator>

namespace vorn::ui {

namespace {

const wxString& Ellipsis() {
    static const wxString ellipsis = wxString::FromUTF8("…");
    return ellipsis;
}

// The first half of a character that UTF-16 keeps in two units (Windows): no line ends after it.
bool IsLeadingHalf(wxUniChar c) { return c.GetValue() >= 0xD800 && c.GetValue() <= 0xDBFF; }

}  // namespace

wxString ValueTip(const wxString& text) {
    wxString tip;
    int lines = 1;
    int length = 0;
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\r') continue;
        const bool lineBreak = c == '\n';
        if (lineBreak || length == kTipLineLength) {
            // A line break that ends the text ends the last line: nothing is cut there.
            if (lines == kTipLines) return lineBreak && std::next(it) == text.end() ? tip : tip + Ellipsis();
            ++lines;
            length = 0;
            tip += '\n';
            if (lineBreak) continue;
        }
        tip += c;
        if (!IsLeadingHalf(c)) ++length;
    }
    return tip;
}

bool TextFits(const wxWindow& window, const wxString& text, int room) {
    // Measuring a long text costs the toolkit dearly; a cell never holds that much.
    constexpr std::size_t kLongest = 1000;
    if (text.length() > kLongest || text.find('\n') != wxString::npos) return false;
    return window.GetTextExtent(text).x <= room;
}

}  // namespace vorn::ui
