#pragma once
// Sections and keys of the settings file that the tool itself reads or writes.

#include <string_view>

namespace vorn {

inline constexpr std::string_view kSenderTypeSection = "SenderType";
inline constexpr std::string_view kTypeKey = "Type";
inline constexpr std::string_view kMessageInfoSection = "MessageInfo";
inline constexpr std::string_view kMultiSendSection = "MULTISEND";
inline constexpr std::string_view kInFileListKey = "INFILELIST";

}  // namespace vorn
