#pragma once
// How a value that a plain "key=value" line cannot carry is written.
//
// A plain line loses line breaks and NUL bytes, and the reader trims blanks and one
// pair of outer quotes. Such values are written as ""…"" with \\, \r, \n and \0
// escaped inside: a reader that strips one pair of quotes (ours and the Windows
// profile functions alike) is left with "…", which decodes back to the exact bytes.
// Every other value is written as it is, so the monitor and a person see it plainly.

#include <string>
#include <string_view>

namespace vorn {

bool NeedsEncoding(std::string_view value);

// The text to write after "key=".
std::string EncodeValue(std::string_view value);

// `stored` is the value as read: trimmed, one pair of outer quotes removed.
std::string DecodeValue(std::string_view stored);
// The same, in the stored text's own buffer (a value never grows decoded): a value of
// megabytes is not copied on its way from the file.
std::string DecodeValueInPlace(std::string stored);

}  // namespace vorn
