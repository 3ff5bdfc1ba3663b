#pragma once
// Where the window first stands: the place the tool asks for, given to the window manager
// as the program's own position.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace vorn::ui {

// Sets the window's outer box before it is first shown.
void AskForPlace(wxTopLevelWindow& window, const wxRect& place);

}  // namespace vorn::ui
