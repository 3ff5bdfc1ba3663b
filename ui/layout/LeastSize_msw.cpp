// Windows: the system's own sizing keeps the least size. Under Wine with an X window
// manager it does not: Wine gives the manager no least size, the manager makes the window
// smaller, and Wine keeps the least size for the window on its side while the screen shows
// it smaller, cut. A size asked below the least is answered by sizing the window once more
// when the change is done (a pixel higher and back), which brings the screen to the least
// size too.

#include "LeastSize.h"

#include <windows.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace vorn::ui {

namespace {

wxWeakRef<wxTopLevelWindow> held;
bool sizingAgain = false;  // one sizing waits, however many sizes a drag asks meanwhile

void SizeAgain() {
    sizingAgain = false;
    if (!held || held->IsIconized() || held->IsMaximized()) return;
    const auto handle = static_cast<HWND>(held->GetHandle());
    RECT box;
    if (!GetWindowRect(handle, &box)) return;
    constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    SetWindowPos(handle, nullptr, 0, 0, width, height + 1, kSizeOnly);
    SetWindowPos(handle, nullptr, 0, 0, width, height, kSizeOnly);
}

bool SizeAsked(wxWindowMSW* window, WXUINT, WXWPARAM, WXLPARAM lParam) {
    if (!held || window != held.get()) return false;
    const auto& asked = *reinterpret_cast<const WINDOWPOS*>(lParam);
    const wxSize least = held->GetMinSize();
    if ((asked.flags & SWP_NOSIZE) != 0 || (asked.cx >= least.x && asked.cy >= least.y) || sizingAgain) return false;
    sizingAgain = true;
    held->CallAfter(&SizeAgain);
    return false;  // the system still keeps the least size on its side
}

}  // namespace

void HoldLeastSizeOnScreen(wxTopLevelWindow& window) {
    // Once in the process: the toolkit takes one handler of a message.
    [[maybe_unused]] static const bool registered =
        wxWindow::MSWRegisterMessageHandler(WM_WINDOWPOSCHANGING, &SizeAsked);
    held = &window;
    sizingAgain = false;  // a sizing asked for a window gone never came
}

}  // namespace vorn::ui
