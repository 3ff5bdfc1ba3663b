// GTK: the least size goes to the window manager as the window's size hints, which it keeps.

#include "LeastSize.h"

namespace vorn::ui {

void HoldLeastSizeOnScreen(wxTopLevelWindow&) {}

}  // namespace vorn::ui
