#include "MemoTextProperty.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textdlg.h>

#include "CoreText.h"
#include "MemoRowText.h"

namespace vorn::ui {

MemoTextProperty::MemoTextProperty(const wxString& label, const wxString& name) : wxEditorDialogProperty(label, name) {
    SetValue(wxString());
}

wxString MemoTextProperty::ValueToString(wxVariant& value, int) const {
    return FromCore(MemoCellText(ToCore(value.GetString())));
}

bool MemoTextProperty::StringToValue(wxVariant& variant, const wxString& text, int) const {
    const wxString real = FromCore(MemoTextFromCell(ToCore(text)));
    if (variant.IsType(wxS("string")) && variant.GetString() == real) return false;
    variant = real;
    return true;
}

const wxPGEditor* MemoTextProperty::DoGetEditorClass() const { return wxPGEditor_TextCtrlAndButton; }

bool MemoTextProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    wxTextEntryDialog dialog(grid->GetPanel(), wxString(), GetLabel(), value.GetString(),
                             wxTextEntryDialogStyle | wxTE_MULTILINE);
    dialog.SetSize(grid->FromDIP(wxSize(480, 320)));
    if (dialog.ShowModal() != wxID_OK) return false;
    value = dialog.GetValue();
    return true;
}

}  // namespace vorn::ui
