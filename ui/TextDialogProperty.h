#pragma once
// A grid row whose value is text: edited in place as one line, with a button that
// opens a dialog of the row's own. What the value looks like in its one-line cell is
// the row's choice; the value itself is the text as the record holds it.

#include <wx/propgrid/props.h>

namespace vorn::ui {

class TextDialogProperty : public wxEditorDialogProperty {
public:
    TextDialogProperty(const wxString& label, const wxString& name);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

protected:
    const wxPGEditor* DoGetEditorClass() const override;

    // The value as its cell shows it, and back: unchanged unless a row says otherwise.
    virtual wxString CellText(const wxString& value) const { return value; }
    virtual wxString TextFromCell(const wxString& cell) const { return cell; }
};

}  // namespace vorn::ui
