#include "TextDialogProperty.h"

#include <wx/propgrid/editors.h>

namespace vorn::ui {

TextDialogProperty::TextDialogProperty(const wxString& label, const wxString& name)
    : wxEditorDialogProperty(label, name) {
    SetValue(wxString());
}

wxString TextDialogProperty::ValueToString(wxVariant& value, int) const { return CellText(value.GetString()); }

bool TextDialogProperty::StringToValue(wxVariant& variant, const wxString& text, int) const {
    const wxString value = TextFromCell(text);
    if (variant.IsType(wxS("string")) && variant.GetString() == value) return false;
    variant = value;
    return true;
}

const wxPGEditor* TextDialogProperty::DoGetEditorClass() const { return wxPGEditor_TextCtrlAndButton; }

}  // namespace vorn::ui
