#pragma once
// The property grid that holds the record's rows, with the window name given. One
// implementation file per toolkit; CMake picks it.

#include <wx/string.h>

class wxPropertyGrid;
class wxWindow;

namespace vorn::ui {

// No tooltips of the grid's own: they would show a value whole, however long.
wxPropertyGrid* CreateRecordGrid(wxWindow* parent, const wxString& name);

// Before the grid is scrolled to a row: the editors of the rows left, which the grid hides
// and keeps until idle time, go now. A scroll moves every child of the grid, and GTK
// complains of each hidden one moved, dozens a key where a held arrow key moves faster than
// idle time comes. Nothing to do on Windows.
void DropHiddenEditors(wxPropertyGrid& grid);

// While it lives, a row move's steps (the old editor gone, the new one made, the selection
// drawn) are painted once, at its end, not once each: a paint of the grid shapes every
// caption's text again, most of a move's cost on GTK. Nothing to do on Windows, which
// paints only what each step changed.
class PaintsHeld {
public:
    explicit PaintsHeld(wxPropertyGrid& grid);
    ~PaintsHeld();
    PaintsHeld(const PaintsHeld&) = delete;
    PaintsHeld& operator=(const PaintsHeld&) = delete;

private:
    wxPropertyGrid& grid_;
};

}  // namespace vorn::ui
