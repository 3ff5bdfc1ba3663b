#include "RowKeys.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "MemoTextProperty.h"
#include "RecordGrid.h"
#include "TextDialogProperty.h"
#include "WindowNesting.h"

namespace vorn::ui {

namespace {

wxPGProperty* EditableSelection(const wxPropertyGrid& grid) {
    wxPGProperty* row = grid.GetSelection();
    if (!row || row->IsCategory() || !row->IsEnabled() || row->HasFlag(wxPG_PROP_READONLY)) return nullptr;
    return row;
}

// A click on the row's button, queued as the toolkit queues a real one, so that the
// dialog opens after the key has been handled.
bool PressRowButton(wxPropertyGrid& grid) {
    wxWindow* button = grid.GetEditorControlSecondary();
    if (!button) return false;
    auto* click = new wxCommandEvent(wxEVT_BUTTON, button->GetId());
    click->SetEventObject(button);
    button->GetEventHandler()->QueueEvent(click);
    return true;
}

// A value its cell cannot show whole is edited in its dialog only.
bool EditsInPlace(const wxPGProperty* row) {
    const auto* textRow = dynamic_cast<const TextDialogProperty*>(row);
    return !textRow || textRow->EditableInPlace();
}

// The multi-line row is edited in its dialog, where its lines are lines.
bool EditsInDialog(const wxPGProperty* row) { return dynamic_cast<const MemoTextProperty*>(row) != nullptr; }

// The dialog that edits the row's value whole, opened after the key has been handled,
// as the row's button opens it; `typed` takes the text's place there.
bool OpenWholeValueDialog(wxPropertyGrid& grid, wxPGProperty* row, const wxString& typed) {
    auto* textRow = dynamic_cast<TextDialogProperty*>(row);
    if (!textRow) return false;
    grid.CallAfter([&grid, textRow, typed] {
        // A send may have made the rows read-only since the key.
        if (grid.GetSelection() != textRow || textRow->HasFlag(wxPG_PROP_READONLY)) return;
        wxVariant value = textRow->GetValue();
        if (textRow->EditWholeInDialog(grid.GetPanel(), value, typed)) {
            grid.ChangePropertyValue(textRow, value);
            grid.RefreshEditor();  // the open editor shows the new value at once
        }
        grid.SetFocus();
    });
    return true;
}

// Moves the selection to the row, with the selection's event, so that the window sees the
// move as any other. The grid is scrolled to the row first: scrolled while the new row's
// editor is still hidden, as the grid's own arrows do, GTK complains of every hidden
// control it is asked to move.
bool MoveTo(wxPropertyGrid& grid, wxPGProperty* row) {
    if (!row) return true;  // no row past the first or the last
    if (row != grid.GetSelection()) {
        const PaintsHeld onePaint(grid);
        DropHiddenEditors(grid);
        grid.EnsureVisible(row);
        grid.SelectProperty(row);
        wxPropertyGridEvent selected(wxEVT_PG_SELECTED, grid.GetId());
        selected.SetPropertyGrid(&grid);
        selected.SetProperty(row);
        selected.SetEventObject(&grid);
        grid.GetEventHandler()->ProcessEvent(selected);
    }
    return true;
}

wxPGProperty* FirstRow(wxPropertyGrid& grid) { return grid.GetIterator(wxPG_ITERATE_VISIBLE).GetProperty(); }

// The visible row above or below `row`, or none.
wxPGProperty* NextRow(wxPropertyGrid& grid, const wxPGProperty* row, bool down) {
    wxPGProperty* previous = nullptr;
    for (auto it = grid.GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
        if (*it == row) {
            if (!down) return previous;
            ++it;
            return it.AtEnd() ? nullptr : *it;
        }
        previous = *it;
    }
    return nullptr;
}

wxPGProperty* LastRow(wxPropertyGrid& grid) {
    wxPGProperty* last = nullptr;
    for (auto it = grid.GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) last = *it;
    return last;
}

}  // namespace

bool HandleRowKey(wxPropertyGrid& grid, const wxKeyEvent& event) {
    const wxWindow* focus = wxWindow::FindFocus();
    const wxWindow* editor = grid.GetEditorControl();
    const bool onGrid = focus == &grid;
    const bool inEditor = editor && IsInside(focus, editor);
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();

    // Between rows, read-only ones too; Home and End as in the platform's lists.
    if (onGrid && modifiers == wxMOD_NONE && grid.GetSelection()) {
        if (key == WXK_UP || key == WXK_NUMPAD_UP) return MoveTo(grid, NextRow(grid, grid.GetSelection(), false));
        if (key == WXK_DOWN || key == WXK_NUMPAD_DOWN) return MoveTo(grid, NextRow(grid, grid.GetSelection(), true));
        if (key == WXK_HOME || key == WXK_NUMPAD_HOME) return MoveTo(grid, FirstRow(grid));
        if (key == WXK_END || key == WXK_NUMPAD_END) return MoveTo(grid, LastRow(grid));
    }

    wxPGProperty* row = EditableSelection(grid);
    if (!row || (!onGrid && !inEditor)) return false;
    if ((key == WXK_DOWN && modifiers == wxMOD_ALT) || (key == WXK_F4 && modifiers == wxMOD_NONE))
        return PressRowButton(grid);
    if (modifiers != wxMOD_NONE) return false;
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (onGrid && (enter || key == WXK_F2)) {
        if (EditsInDialog(row) || !EditsInPlace(row)) return OpenWholeValueDialog(grid, row, wxString());
        grid.SelectProperty(row, true);
        if (wxTextCtrl* text = grid.GetEditorTextCtrl()) text->SelectAll();
        return true;
    }
    if (inEditor && enter) {
        grid.CommitChangesFromEditor();
        grid.SetFocus();
        return true;
    }
    // A one-line editor has no use for them, and the toolkit would move the focus away.
    if (inEditor && (key == WXK_UP || key == WXK_DOWN)) return true;
    return false;
}

bool StartEditingWithCharacter(wxPropertyGrid& grid, const wxKeyEvent& event) {
    const wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE) return false;
    // AltGr comes as Ctrl+Alt on Windows and types a character too.
    const int modifiers = event.GetModifiers() & ~wxMOD_SHIFT;
    if (modifiers != wxMOD_NONE && modifiers != (wxMOD_CONTROL | wxMOD_ALT)) return false;
    wxPGProperty* row = EditableSelection(grid);
    if (!row) return false;
    if (!EditsInPlace(row)) return OpenWholeValueDialog(grid, row, wxString(typed));
    grid.SelectProperty(row, true);
    wxTextCtrl* text = grid.GetEditorTextCtrl();
    if (!text) return false;
    text->ChangeValue(wxString(typed));
    text->SetInsertionPointEnd();
    grid.EditorsValueWasModified();
    return true;
}

}  // namespace vorn::ui
