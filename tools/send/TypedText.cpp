/*
 * Converts typed UTF-8 to the record's bytes and refuses the text if a character has no
 * counterpart there.
 */
#include "TypedText.h"

#include <cstdio>

#include "RecordText.h"
#include "UsageError.h"
#include "Utf8.h"

namespace vorn::send {

std::string RecordBytesOfTypedText(std::string_view utf8, const std::string& where) {
    RecordTextFromUtf8Result value = RecordTextFromUtf8(utf8);
    if (!value.missing) return std::move(value.bytes);
    // The refusal shows the character and its code point in at least four hex digits, such as
    // U+0416.
    std::string character;
    AppendUtf8(*value.missing, character);
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(*value.missing));
    throw UsageError(where + ": the system's code page has no \"" + character + "\" (" + codePoint + ")");
}

}  // namespace vorn::send
