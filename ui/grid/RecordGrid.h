#pragma once
// The property grid that holds the record's rows, with the window name given. One
// implementation file per toolkit; CMake picks it.

#include <wx/propgrid/editors.h>
#include <wx/string.h>

class wxPGProperty;
class wxPropertyGrid;
class wxWindow;

namespace vorn::ui {

// No tooltips of the grid's own: they would show a value whole, however long.
wxPropertyGrid* CreateRecordGrid(wxWindow* parent, const wxString& name);

// A row's one-line editor and its button, where and as the grid places them. On GTK the
// button keeps the grid's font: the grid's own button is given a smaller one, and a font set
// on a new control has GTK and the toolkit lay the whole window out again and paint the grid
// twice more, at every row move (a third of a move's cost; a smaller font through GTK's style
// costs more still).
wxPGWindowList NewTextAndButton(wxPropertyGrid& grid, wxPGProperty& row, const wxPoint& pos, const wxSize& size);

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
