// On Linux the record is UTF-8 already: its bytes pass as they are, invalid ones too.

#include "RecordText.h"

namespace vorn {

std::string RecordTextToUtf8(std::string_view bytes) { return std::string(bytes); }

RecordTextFromUtf8Result RecordTextFromUtf8(std::string_view utf8) { return {std::string(utf8), std::nullopt}; }

}  // namespace vorn
