// Windows: the window is made at its place, its frame known from the start.

#include "FormPlace.h"

#include <wx/toplevel.h>

namespace vorn::ui {

void AskForPlace(wxTopLevelWindow& window, const wxRect& place) { window.SetSize(place); }

bool FrameKnownOnlyOnceShown() { return false; }

}  // namespace vorn::ui
