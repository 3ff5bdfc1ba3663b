#pragma once
// Text crosses between the grid's rows and the record's values here and nowhere else.
// The record's values are bytes in the encoding of the settings file: UTF-8 on Linux,
// the system's ANSI code page on Windows (the profile functions and the monitor read
// ANSI). Fixed texts (captions, status texts, messages) are UTF-8 and go through
// CoreText instead. One implementation file per toolkit; CMake picks it.

#include <wx/string.h>

#include <optional>
#include <string>
#include <string_view>

namespace vorn::ui {

wxString FromRowValue(std::string_view value);

// A row's text as the record's bytes, strictly: never a stand-in for a character the
// record's encoding lacks (Windows: one the ANSI code page lacks, which it would make "?").
struct RecordBytes {
    std::string bytes;  // the whole text, or the part before the character lacked
    std::optional<char32_t> lacked;
};
RecordBytes ToRecordBytes(const wxString& text);

// The row `key`'s text as the record's value, for a save: throws a VornError naming the
// row and the character lacked, so that the save refuses before it writes anything.
std::string ToRecordValue(std::string_view key, const wxString& text);

}  // namespace vorn::ui
