#include "MemoTextProperty.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textdlg.h>

#include "CoreText.h"
#include "MemoRowText.h"

namespace vorn::ui {

wxString MemoTextProperty::CellText(const wxString& value) const { return FromCore(MemoCellText(ToCore(value))); }

wxString MemoTextProperty::TextFromCell(const wxString& cell) const {
    return FromCore(MemoTextFromCell(ToCore(cell)));
}

bool MemoTextProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    wxTextEntryDialog dialog(grid->GetPanel(), wxString(), GetLabel(), value.GetString(),
                             wxTextEntryDialogStyle | wxTE_MULTILINE);
    dialog.SetSize(grid->FromDIP(wxSize(480, 320)));
    if (dialog.ShowModal() != wxID_OK) return false;
    value = dialog.GetValue();
    return true;
}

}  // namespace vorn::ui
