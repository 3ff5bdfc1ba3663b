#pragma once
// Sections and keys of the settings file that the tool itself reads or writes.

#include <string_view>

namespace vorn {

inline constexpr std::string_view kSenderTypeSection = "SenderType";
inline constexpr std::string_view kTypeKey = "Type";
inline constexpr std::string_view kMessageInfoSection = "MessageInfo";
inline constexpr std::string_view kMultiSendSection = "MULTISEND";
inline constexpr std::string_view kInFileListKey = "INFILELIST";
// The session status row's own text where it is a list, kept by the tool beside the
// record, which holds only the item of the message last saved.
inline constexpr std::string_view kStatusListKey = "STATUSLIST";
// The message index the record's item was saved at, so that the list comes back with it.
inline constexpr std::string_view kStatusIndexKey = "STATUSINDEX";

}  // namespace vorn
