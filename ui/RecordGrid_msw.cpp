// Windows: the grid moves the selection one row down for any key it has no action for,
// a typed character among them, and a key it has seen gives no character. So it sees
// only its own keys (the arrows, Escape, Tab, F4) and those with Ctrl; the others go
// straight to the system, whose character message then reaches the grid as usual.

#include "RecordGrid.h"

#include <windows.h>
#include <wx/propgrid/propgrid.h>

namespace vorn::ui {

namespace {

bool IsGridKey(WPARAM key) {
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_ESCAPE:
        case VK_TAB:
        case VK_F4: return true;
        default: return GetKeyState(VK_CONTROL) < 0;
    }
}

class RecordGrid final : public wxPropertyGrid {
public:
    RecordGrid(wxWindow* parent, const wxString& name)
        : wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name) {}

    WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override {
        if (message == WM_KEYDOWN && !IsGridKey(wParam))
            return DefWindowProcW(static_cast<HWND>(GetHWND()), message, wParam, lParam);
        return wxPropertyGrid::MSWWindowProc(message, wParam, lParam);
    }
};

}  // namespace

wxPropertyGrid* CreateRecordGrid(wxWindow* parent, const wxString& name) { return new RecordGrid(parent, name); }

}  // namespace vorn::ui
