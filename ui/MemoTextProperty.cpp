#include "MemoTextProperty.h"

#include <wx/propgrid/propgrid.h>

#include "CoreText.h"
#include "MemoDialog.h"
#include "MemoRowText.h"

namespace vorn::ui {

wxString MemoTextProperty::CellText(const wxString& value) const { return FromCore(MemoCellText(ToCore(value))); }

wxString MemoTextProperty::TextFromCell(const wxString& cell) const { return FromCore(MemoTextFromCell(ToCore(cell))); }

bool MemoTextProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    MemoDialog dialog(grid->GetPanel(), GetLabel(), value.GetString());
    // Taken as it came unless edited: OK alone does not turn the file's line breaks into this platform's.
    const wxString shown = dialog.GetValue();
    if (dialog.ShowModal() != wxID_OK || dialog.GetValue() == shown) return false;
    value = dialog.GetValue();
    return true;
}

}  // namespace vorn::ui
