#pragma once
// Text crosses between the toolkit and the record here and nowhere else. The record's
// text is UTF-8; bytes that are not UTF-8 (a settings file written in another code
// page) travel through the window unchanged instead of being dropped.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace vorn::ui {

wxString FromCore(std::string_view text);
std::string ToCore(const wxString& text);

}  // namespace vorn::ui
