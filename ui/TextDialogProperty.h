#pragma once
// A grid row whose value is text: edited in place as one line, with a button that
// opens a dialog of the row's own. What the value looks like in its one-line cell is
// the row's choice; the value itself is the text as the record holds it.

#include <wx/propgrid/props.h>

#include <cstddef>

namespace vorn::ui {

// A value whose cell text is longer than this is shown cut, with an ellipsis, and is
// edited in its dialog only: a one-line editor holding megabytes stalls the window.
constexpr std::size_t kLongestCellText = 4096;

class TextDialogProperty : public wxEditorDialogProperty {
public:
    TextDialogProperty(const wxString& label, const wxString& name);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

    // Whether the cell shows the value whole, so that it can be edited in place.
    bool EditableInPlace() const;

protected:
    const wxPGEditor* DoGetEditorClass() const override;

    // The value as its cell shows it, and back: unchanged unless a row says otherwise.
    // A cell's text is never shorter than its value.
    virtual wxString CellText(const wxString& value) const { return value; }
    virtual wxString TextFromCell(const wxString& cell) const { return cell; }

private:
    wxString ShownCellText(const wxString& value) const;
};

}  // namespace vorn::ui
