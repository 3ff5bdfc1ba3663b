// GTK: the frame itself; GTK's own focus chain runs from panel to panel.

#include "FormClient.h"

#include <wx/frame.h>

namespace vorn::ui {

wxWindow* CreateFormClient(wxFrame& form) { return &form; }

}  // namespace vorn::ui
