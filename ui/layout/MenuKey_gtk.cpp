// GTK: the menu bar takes F10 before any control sees it.

#include "MenuKey.h"

namespace vorn::ui {

bool HandleMenuKey(wxFrame&, const wxKeyEvent&) { return false; }

}  // namespace vorn::ui
