#pragma once
// The fixed texts of the sources and the core (captions, status texts, messages) cross
// between the toolkit and the core here: they are UTF-8 on every platform. Bytes that
// are not UTF-8 travel through unchanged instead of being dropped. The record's values
// go through RowValueText.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace vorn::ui {

wxString FromCore(std::string_view text);
std::string ToCore(const wxString& text);

}  // namespace vorn::ui
