#pragma once
// Editing the grid's rows from the keyboard, as property grids and spreadsheets do:
// Enter or F2 opens the selected row's editor, a typed character opens it with that
// character in place of the text; Enter and F2 on the multi-line row, and Enter, F2 or a
// character on a row whose cell cannot show its value whole, open the dialog that edits
// the value whole instead. Alt+Down or F4 presses the row's button (the calendar, the
// dialog), and Enter in an editor commits it and gives the keys back to the grid.
// Escape in an editor, and the arrow keys, are the grid's own: the arrows move between
// rows only while no editor has the keys; Home and End there move to the first and the
// last row.

class wxKeyEvent;
class wxPropertyGrid;

namespace vorn::ui {

// From the form's key hook, before any control sees the key: true when it was taken.
bool HandleRowKey(wxPropertyGrid& grid, const wxKeyEvent& event);

// From the grid's character event, which comes only while no editor has the keys: true
// when the character opened the editor.
bool StartEditingWithCharacter(wxPropertyGrid& grid, const wxKeyEvent& event);

}  // namespace vorn::ui
