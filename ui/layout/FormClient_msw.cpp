// Windows: a frame does not move the focus between its children, a panel does; so the
// two panels sit in one panel that fills the frame (as a frame's only child does).

#include "FormClient.h"

#include <wx/frame.h>
#include <wx/panel.h>

namespace vorn::ui {

wxWindow* CreateFormClient(wxFrame& form) {
    return new wxPanel(&form, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("FormClient"));
}

}  // namespace vorn::ui
