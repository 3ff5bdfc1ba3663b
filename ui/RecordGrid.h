#pragma once
// The property grid that holds the record's rows, with the window name given. One
// implementation file per toolkit; CMake picks it.

#include <wx/string.h>

class wxPropertyGrid;
class wxWindow;

namespace vorn::ui {

// No tooltips of the grid's own: they would show a value whole, however long.
wxPropertyGrid* CreateRecordGrid(wxWindow* parent, const wxString& name);

}  // namespace vorn::ui
