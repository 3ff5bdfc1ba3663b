// Windows: F10 reaches the menu only through the focused control's default handling,
// and the property grid keeps the keys it gets; so the form enters the menu itself.

#include "MenuKey.h"

#include <windows.h>
#include <wx/event.h>
#include <wx/frame.h>

namespace vorn::ui {

bool HandleMenuKey(wxFrame& form, const wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_F10 || event.HasAnyModifiers() || !form.GetMenuBar()) return false;
    // Posted, so that the menu takes the keys that follow from the queue in order.
    PostMessageW(form.GetHWND(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    return true;
}

}  // namespace vorn::ui
