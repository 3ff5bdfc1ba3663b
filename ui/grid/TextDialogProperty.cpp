#include "TextDialogProperty.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "RecordGrid.h"
#include "RowValueText.h"
#include "WholeValueDialog.h"

namespace vorn::ui {

TextDialogProperty::TextDialogProperty(const wxString& label, const wxString& name)
    : wxEditorDialogProperty(label, name) {
    SetValue(wxString());
}

namespace {

// The one-line editor with the row's button, read-only while the cell shows the value cut.
class TextAndDialogEditor final : public wxPGTextCtrlAndButtonEditor {
public:
    wxString GetName() const override { return wxS("VornTextAndDialog"); }

    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override {
        wxPGWindowList controls = NewTextAndButton(*grid, *property, pos, size);
        MatchEditabilityToRow(property, controls.GetPrimary());
        return controls;
    }

    void UpdateControl(wxPGProperty* property, wxWindow* control) const override {
        wxPGTextCtrlAndButtonEditor::UpdateControl(property, control);
        MatchEditabilityToRow(property, control);
    }

private:
    // A read-only row (while a batch runs) stays read-only, however short its value.
    static void MatchEditabilityToRow(const wxPGProperty* property, wxWindow* control) {
        auto* text = dynamic_cast<wxTextCtrl*>(control);
        const auto* row = dynamic_cast<const TextDialogProperty*>(property);
        if (text && row) text->SetEditable(row->EditableInPlace() && !row->HasFlag(wxPG_PROP_READONLY));
    }
};

// Where a one-line cell's text must end: a line break has no room in it, and the toolkit's
// editors end a text at a NUL.
bool EndsCellText(wxUniChar c) { return c == '\n' || c == '\r' || c == '\0'; }

const wxString& Ellipsis() {
    static const wxString ellipsis = wxString::FromUTF8("…");
    return ellipsis;
}

}  // namespace

void TextDialogProperty::OnSetValue() {
    wxEditorDialogProperty::OnSetValue();
    if (RecordBytesAsSet()) return;  // its cell made by SetRecordValue
    asSet_.MakeNull();
    bytesAsSet_ = std::string();
    shownCell_ = ShownCellText(m_value.IsType(wxS("string")) ? m_value.GetString() : wxString(), &editableInPlace_);
}

void TextDialogProperty::SetRecordValue(wxPropertyGrid& grid, std::string bytes) {
    const wxString text = FromRowValue(bytes);
    shownCell_ = ShownCellText(text, &editableInPlace_);
    asSet_ = wxVariant(text);
    bytesAsSet_ = std::move(bytes);
    grid.SetPropertyValue(this, asSet_);
    if (!RecordBytesAsSet()) OnSetValue();  // the grid kept another value: its cell, not this one's
}

const std::string* TextDialogProperty::RecordBytesAsSet() const {
    return !asSet_.IsNull() && m_value.GetData() == asSet_.GetData() ? &bytesAsSet_ : nullptr;
}

wxString TextDialogProperty::ValueToString(wxVariant& value, int) const {
    // The grid asks for the row's own value far more often than for any other.
    if (value.GetData() == m_value.GetData()) return shownCell_;
    return ShownCellText(value.GetString());
}

// A long value's cell is made from the start of the value alone; a line break or a NUL ends it.
wxString TextDialogProperty::ShownCellText(const wxString& value, bool* whole) const {
    const bool longValue = value.length() > kLongestCellText;
    wxString cell = CellText(longValue ? value.Left(kLongestCellText + 1) : value);
    bool cut = longValue || cell.length() > kLongestCellText;
    if (cell.length() > kLongestCellText) cell.Truncate(kLongestCellText);
    for (std::size_t i = 0; i < cell.length(); ++i) {
        if (!EndsCellText(cell[i])) continue;
        cell.Truncate(i);
        cut = true;
        break;
    }
    if (whole) *whole = !cut;
    return cut ? cell + Ellipsis() : cell;
}

bool TextDialogProperty::StringToValue(wxVariant& variant, const wxString& text, int) const {
    // The cell as it is shown, a cut one included, is the value as it is.
    if (variant.IsType(wxS("string")) && text == ValueToString(variant)) return false;
    const wxString value = TextFromCell(text);
    if (variant.IsType(wxS("string")) && variant.GetString() == value) return false;
    variant = value;
    return true;
}

bool TextDialogProperty::EditWholeInDialog(wxWindow* parent, wxVariant& value, const wxString& typed) const {
    WholeValueDialog dialog(parent, GetLabel(), value.GetString());
    if (!typed.empty()) dialog.TakeTypedText(typed);
    // Taken as it came unless edited: OK alone does not turn the file's line breaks into this platform's.
    if (dialog.ShowModal() != wxID_OK || !dialog.Edited()) return false;
    const wxString edited = dialog.GetValue();
    if (edited == value.GetString()) return false;
    value = edited;
    return true;
}

bool TextDialogProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    if (HasFlag(wxPG_PROP_READONLY)) return false;  // while a batch runs
    const bool edited = EditWholeInDialog(grid->GetPanel(), value);
    GiveKeysBackToGrid(*grid);
    return edited;
}

// After the grid has taken the value: it puts the keys on the editor otherwise.
void GiveKeysBackToGrid(wxPropertyGrid& grid) {
    grid.CallAfter([&grid] { grid.SetFocus(); });
}

const wxPGEditor* TextDialogProperty::DoGetEditorClass() const {
    static wxPGEditor* const editor = wxPropertyGrid::RegisterEditorClass(new TextAndDialogEditor);
    return editor;
}

}  // namespace vorn::ui
