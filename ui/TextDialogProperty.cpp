/*
 * Shows a text value in a one-line cell, cutting it when too long, and turns an edited cell back
 * into the value. ShownCellText makes the cell's text for display and for recognising an unchanged
 * cell. EditableInPlace applies the same limit, and the editor asks it whether typing is allowed,
 * so a cut text cannot be typed over.
 */
#include "TextDialogProperty.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

namespace vorn::ui {

TextDialogProperty::TextDialogProperty(const wxString& label, const wxString& name)
    : wxEditorDialogProperty(label, name) {
    // Gives the row a string value from the start, which the type checks in StringToValue look
    // for.
    SetValue(wxString());
}

namespace {

// The one-line editor with the row's button, read-only while the cell shows the value cut.
class TextAndDialogEditor final : public wxPGTextCtrlAndButtonEditor {
public:
    wxString GetName() const override { return wxS("VornTextAndDialog"); }

    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override {
        wxPGWindowList controls = wxPGTextCtrlAndButtonEditor::CreateControls(grid, property, pos, size);
        FollowLength(property, controls.GetPrimary());
        return controls;
    }

    void UpdateControl(wxPGProperty* property, wxWindow* control) const override {
        wxPGTextCtrlAndButtonEditor::UpdateControl(property, control);
        // The value can change while its editor is open, say from the dialog, so whether it may be
        // typed in is decided again.
        FollowLength(property, control);
    }

private:
    static void FollowLength(const wxPGProperty* property, wxWindow* control) {
        auto* text = dynamic_cast<wxTextCtrl*>(control);
        const auto* row = dynamic_cast<const TextDialogProperty*>(property);
        if (text && row) text->SetEditable(row->EditableInPlace());
    }
};

}  // namespace

wxString TextDialogProperty::ValueToString(wxVariant& value, int) const { return ShownCellText(value.GetString()); }

// A long value's cell is made from the start of the value alone.
wxString TextDialogProperty::ShownCellText(const wxString& value) const {
    // One character over the limit is enough to show that the cell must be cut: a value of 5000
    // passes on 4097, and the cell comes out as 4096 and the ellipsis. A shorter value can be cut
    // too if CellText lengthens it past the limit.
    const wxString cell = CellText(value.length() <= kLongestCellText ? value : value.Left(kLongestCellText + 1));
    if (cell.length() <= kLongestCellText) return cell;
    return cell.Left(kLongestCellText) + wxString::FromUTF8("…");
}

bool TextDialogProperty::StringToValue(wxVariant& variant, const wxString& text, int) const {
    // The cell as it is shown, a cut one included, is the value as it is.
    if (variant.IsType(wxS("string")) && text == ShownCellText(variant.GetString())) return false;
    const wxString value = TextFromCell(text);
    // Different cell text can still stand for the same value; false tells the grid that nothing
    // changed.
    if (variant.IsType(wxS("string")) && variant.GetString() == value) return false;
    variant = value;
    return true;
}

bool TextDialogProperty::EditableInPlace() const {
    const wxString value = GetValue().GetString();
    // The value's own length is tested first, so a huge value is never converted just to be
    // refused.
    return value.length() <= kLongestCellText && CellText(value).length() <= kLongestCellText;
}

const wxPGEditor* TextDialogProperty::DoGetEditorClass() const {
    // Registered once, on first use; the rows then share this one editor, which keeps no state of
    // its own.
    static wxPGEditor* const editor = wxPropertyGrid::RegisterEditorClass(new TextAndDialogEditor);
    return editor;
}

}  // namespace vorn::ui
