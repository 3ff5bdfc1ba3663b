// GTK: the desktop's face at 8 points, and more room where GTK cannot show a control
// whole in the box the form gives it.

#include "StripLook.h"

#include <wx/settings.h>

#include "StripLayout.h"

namespace vorn::ui {

namespace {
constexpr int kStripPointSize = 8;
}  // namespace

wxFont StripFont() {
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(kStripPointSize);
    return font;
}

wxRect StripBox(const wxRect& formBox, const wxSize& needed, int stripHeight, int leftLimit) {
    return FitToStrip(formBox, needed, stripHeight, leftLimit);
}

bool StripMeasuredWhenShown() { return true; }

}  // namespace vorn::ui
