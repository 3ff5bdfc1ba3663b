// Windows: the grid sees only its own keys (GridKeyRule); the others, and every key with
// Alt, go straight to the system, whose character message then reaches the grid as usual.
// Its scrolled width is worked out again after each resize.

#include "RecordGrid.h"

#include <windows.h>
#include <wx/propgrid/propgrid.h>

#include "GridKeyRule.h"

namespace vorn::ui {

wxPGWindowList NewTextAndButton(wxPropertyGrid& grid, wxPGProperty& row, const wxPoint& pos, const wxSize& size) {
    wxWindow* button = nullptr;
    wxWindow* text =
        grid.GenerateEditorTextCtrlAndButton(pos, size, &button, row.HasFlag(wxPG_PROP_NOEDITOR) ? 1 : 0, &row);
    return wxPGWindowList(text, button);
}

namespace {

GridKey KindOf(WPARAM key) {
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT: return GridKey::Arrow;
        case VK_ESCAPE: return GridKey::Escape;
        case VK_TAB: return GridKey::Tab;
        case VK_F4: return GridKey::F4;
        default: return GridKey::Other;
    }
}

class RecordGrid final : public wxPropertyGrid {
public:
    RecordGrid(wxWindow* parent, const wxString& name)
        : wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name) {
        // After a restore from maximised the grid kept the wider size as its scrolled width,
        // and a scroll bar across hid the last rows; it is worked out again once the new
        // size has settled.
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            CallAfter([this] { RecalculateVirtualSize(); });
        });
    }

    WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override {
        if (message == WM_KEYDOWN &&
            !GridHandlesKeyDown(KindOf(wParam), GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0)) {
            // The toolkit drops the character of a key whose key-down it handled; the last
            // one it saw (an arrow, say) must not count for this key, which it never sees.
            m_lastKeydownProcessed = false;
            return DefWindowProcW(static_cast<HWND>(GetHWND()), message, wParam, lParam);
        }
        // Keys with Alt are the system's and the menu's (Alt+F4 closes the window; the grid
        // would take it for F4); Alt+Down reaches the window's key hook before it.
        if (message == WM_SYSKEYDOWN) {
            m_lastKeydownProcessed = false;
            return DefWindowProcW(static_cast<HWND>(GetHWND()), message, wParam, lParam);
        }
        return wxPropertyGrid::MSWWindowProc(message, wParam, lParam);
    }
};

}  // namespace

wxPropertyGrid* CreateRecordGrid(wxWindow* parent, const wxString& name) { return new RecordGrid(parent, name); }

PaintsHeld::PaintsHeld(wxPropertyGrid& grid) : grid_(grid) {}

PaintsHeld::~PaintsHeld() = default;

void DropHiddenEditors(wxPropertyGrid&) {}

}  // namespace vorn::ui
