#pragma once
// The window's least size held on the screen, not only in the toolkit's idea of it.

class wxTopLevelWindow;

namespace vorn::ui {

// Called once, after the window's least size is first set.
void HoldLeastSizeOnScreen(wxTopLevelWindow& window);

}  // namespace vorn::ui
