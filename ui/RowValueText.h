#pragma once
// Text crosses between the grid's rows and the record's values here and nowhere else.
// The record's values are bytes in the encoding of the settings file: UTF-8 on Linux,
// the system's ANSI code page on Windows (the profile functions and the monitor read
// ANSI). Fixed texts (captions, status texts, messages) are UTF-8 and go through
// CoreText instead. One implementation file per toolkit; CMake picks it.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace vorn::ui {

wxString FromRowValue(std::string_view value);
std::string ToRowValue(const wxString& text);

// Throws a VornError naming the row `key` and the character when the record's encoding
// has no place for a character of `text` (Windows: one the ANSI code page lacks, which
// would be saved as "?"), so that a save refuses before it writes anything.
void CheckRecordCarries(std::string_view key, const wxString& text);

}  // namespace vorn::ui
