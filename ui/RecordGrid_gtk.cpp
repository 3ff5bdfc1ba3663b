// GTK: the grid as it comes; keys it has no action for pass it by.

#include "RecordGrid.h"

#include <wx/propgrid/propgrid.h>

namespace vorn::ui {

wxPropertyGrid* CreateRecordGrid(wxWindow* parent, const wxString& name) {
    return new wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name);
}

}  // namespace vorn::ui
