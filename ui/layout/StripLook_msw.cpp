// Windows: the controls fit the form's boxes as they are, in the form's own font where
// the system has it.

#include "StripLook.h"

#include <windows.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

namespace vorn::ui {

namespace {

constexpr int kStripPointSize = 8;
constexpr wchar_t kStripFaceName[] = L"MS Sans Serif";

// Any font of that face, raster ones included, in any character set.
bool SystemHasFace(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

wxFont StripFont() {
    if (SystemHasFace(kStripFaceName)) return wxFontInfo(kStripPointSize).FaceName(kStripFaceName);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(kStripPointSize);
    return font;
}

// Only where the face is not the form's (a fresh Wine has none of that name) can a label
// run wider than the form planned; the control to its right then moves past it.
wxRect StripBox(const wxRect& formBox, const wxSize& needed, int, int leftLimit) {
    wxRect box = formBox;
    if (box.width == 0) box.width = needed.x;
    if (box.height == 0) box.height = needed.y;
    box.x = (std::max)(box.x, leftLimit);  // parenthesised: windows.h may define max
    return box;
}

// The window is aware of its monitor's DPI (the manifest says so), and wxWidgets tells it.
double LayoutScale(const wxWindow& window) { return window.GetDPIScaleFactor(); }

// The font is the control's from its creation: the first fitting stands.
bool StripMeasuredWhenShown() { return false; }

}  // namespace vorn::ui
