#pragma once
// Text typed for a field (a --set value, a data file's cell) in the record's encoding.

#include <string>
#include <string_view>

namespace vorn::send {

// The record's bytes for UTF-8 text; a character the record's encoding lacks is a usage
// error that names `where` (say, "--set Txt"), never a "?" in its place.
std::string RecordBytesOfTypedText(std::string_view utf8, const std::string& where);

}  // namespace vorn::send
