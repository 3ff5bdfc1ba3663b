// Linux: the record is UTF-8, like the fixed texts.

#include "RowValueText.h"

#include "CoreText.h"

namespace vorn::ui {

wxString FromRowValue(std::string_view value) { return FromCore(value); }

// UTF-8 carries every character.
RecordBytes ToRecordBytes(const wxString& text) { return {ToCore(text), std::nullopt}; }

std::string ToRecordValue(std::string_view, const wxString& text) { return ToCore(text); }

}  // namespace vorn::ui
