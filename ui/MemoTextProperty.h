#pragma once
// The multi-line row (Txt): edited in place as one line with \n for each line break,
// or as real lines in a dialog behind the row's button. Its value is the real text.

#include <wx/propgrid/props.h>

namespace vorn::ui {

class MemoTextProperty final : public wxEditorDialogProperty {
public:
    MemoTextProperty(const wxString& label, const wxString& name);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

protected:
    const wxPGEditor* DoGetEditorClass() const override;
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

}  // namespace vorn::ui
