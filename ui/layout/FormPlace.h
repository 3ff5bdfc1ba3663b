#pragma once
// Where the window first stands: the place the tool asks for, given to the window manager
// as the program's own position.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace vorn::ui {

// Sets the window's outer box before it is first shown.
void AskForPlace(wxTopLevelWindow& window, const wxRect& place);

// Whether the window manager's frame is known only once the window is shown (X), so that
// the window grows by it then and has to give it back; on Windows it is known at once.
bool FrameKnownOnlyOnceShown();

}  // namespace vorn::ui
