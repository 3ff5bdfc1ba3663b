/*
 * Runs the memo escaping on core strings, converting from and to wxString around it.
 */
#include "MemoTextProperty.h"

#include "CoreText.h"
#include "MemoRowText.h"

namespace vorn::ui {

wxString MemoTextProperty::CellText(const wxString& value) const { return FromCore(MemoCellText(ToCore(value))); }

// A backslash and n typed in the cell become one line break.
wxString MemoTextProperty::TextFromCell(const wxString& cell) const { return FromCore(MemoTextFromCell(ToCore(cell))); }

}  // namespace vorn::ui
