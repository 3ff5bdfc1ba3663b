// Windows: the window is made at its place.

#include "FormPlace.h"

#include <wx/toplevel.h>

namespace vorn::ui {

void AskForPlace(wxTopLevelWindow& window, const wxRect& place) { window.SetSize(place); }

}  // namespace vorn::ui
