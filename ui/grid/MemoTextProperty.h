#pragma once
// The multi-line row (Txt): edited in place as one line with \n for each line break,
// or as real lines in the dialog behind the row's button. Its value is the real text.

#include "TextDialogProperty.h"

namespace vorn::ui {

class MemoTextProperty final : public TextDialogProperty {
public:
    using TextDialogProperty::TextDialogProperty;

protected:
    wxString CellText(const wxString& value) const override;
    wxString TextFromCell(const wxString& cell) const override;
};

}  // namespace vorn::ui
