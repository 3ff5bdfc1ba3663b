#pragma once
// A grid row whose value is text: edited in place as one line, with a button that
// opens a dialog, by default the one that edits the value whole (the plain rows' and
// the multi-line row's; the date rows drop down a calendar). What the value looks like
// in its one-line cell is the row's choice; the value itself is the text as the record
// holds it.
//
// A value whose cell cannot show it whole (longer than kLongestCellText, holding a line
// break that a one-line cell has no room for, or a NUL, where the toolkit's editors end
// a text) is shown cut with "…", its one-line
// editor is read-only, and it is edited whole in a multi-line dialog: a one-line editor
// must never write back a value it did not hold whole, and one holding megabytes stalls
// the window.

#include <wx/propgrid/props.h>

#include <cstddef>
#include <string>

namespace vorn::ui {

constexpr std::size_t kLongestCellText = 1000;

// After a row's dialog or calendar, the keys are the grid's again, however it was opened
// (a click leaves them on the row's button otherwise).
void GiveKeysBackToGrid(wxPropertyGrid& grid);

class TextDialogProperty : public wxEditorDialogProperty {
public:
    TextDialogProperty(const wxString& label, const wxString& name);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    void OnSetValue() override;

    // The row's value from the record's bytes. The bytes are kept while the value stays as
    // set, and the cell is made from the text in hand: a value of megabytes is not copied out
    // of the toolkit's variant again to show its cell or to be read back unchanged.
    void SetRecordValue(wxPropertyGrid& grid, std::string bytes);
    // The bytes the value was set from, while it is still that value; else null.
    const std::string* RecordBytesAsSet() const;

    // Whether the cell shows the value whole, so that it can be edited in place.
    bool EditableInPlace() const { return editableInPlace_; }

    // The value whole in a multi-line dialog, `typed` (if any) in place of its text, as a
    // character typed on a row takes the text's place; true when the value was changed.
    bool EditWholeInDialog(wxWindow* parent, wxVariant& value, const wxString& typed = wxString()) const;

protected:
    const wxPGEditor* DoGetEditorClass() const override;
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;

    // The value as its cell shows it, and back: unchanged unless a row says otherwise.
    // A cell's text is never shorter than its value.
    virtual wxString CellText(const wxString& value) const { return value; }
    virtual wxString TextFromCell(const wxString& cell) const { return cell; }

private:
    // The cell's text, cut with "…" where it cannot show the value whole; `whole` says
    // whether it was.
    wxString ShownCellText(const wxString& value, bool* whole = nullptr) const;

    // Made once for each value set, as the grid asks for them at every paint and move.
    wxString shownCell_;
    bool editableInPlace_ = true;

    // The value as SetRecordValue set it (sharing the toolkit's data, so that the data
    // stays the same while the row's value does) and its bytes; null once the value changes.
    wxVariant asSet_;
    std::string bytesAsSet_;
};

}  // namespace vorn::ui
