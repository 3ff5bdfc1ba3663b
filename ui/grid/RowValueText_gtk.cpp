// Linux: the record is UTF-8, like the fixed texts.

#include "RowValueText.h"

#include "CoreText.h"

namespace vorn::ui {

wxString FromRowValue(std::string_view value) { return FromCore(value); }

std::string ToRowValue(const wxString& text) { return ToCore(text); }

// UTF-8 carries every character.
std::string ToRecordValue(std::string_view, const wxString& text) { return ToCore(text); }

}  // namespace vorn::ui
