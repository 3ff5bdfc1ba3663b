// GTK: the grid as it comes; keys it has no action for pass it by.

#include "InspectorGrid.h"

#include <wx/propgrid/propgrid.h>

namespace vorn::ui {

// No tooltips of the grid's own: they would show a value whole, however long.
wxPropertyGrid* CreateInspectorGrid(wxWindow* parent) {
    return new wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxS("Inspector"));
}

}  // namespace vorn::ui
