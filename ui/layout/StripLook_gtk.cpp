// GTK: the desktop's face at 8 points, and more room where GTK cannot show a control
// whole in the box the form gives it.

#include "StripLook.h"

#include <gtk/gtk.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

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

// The resolution GTK draws text at: the desktop's, times GDK_DPI_SCALE. GDK_SCALE the
// toolkit applies to every pixel itself. Rounded to a twentieth.
double LayoutScale(const wxWindow&) {
    constexpr double kFormResolution = 96.0;
    const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());  // -1 where unset
    if (resolution <= 0) return 1.0;
    return std::max(1.0, std::round(20.0 * resolution / kFormResolution) / 20.0);
}

bool StripMeasuredWhenShown() { return true; }

}  // namespace vorn::ui
