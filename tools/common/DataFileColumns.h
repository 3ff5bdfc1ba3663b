#pragma once
// The columns of a data file beside the record's keys: the row's name in reports, the
// answer the monitor should give, and the send mode of a recorded message (the record's
// own "Type": 0 a single send, 1 a batch message). vorn-send reads them; the monitor's
// recording writes them.

#include <string_view>

#include "SettingsKeys.h"

namespace vorn::tools {

inline constexpr std::string_view kNameColumn = "name";
inline constexpr std::string_view kExpectColumn = "expect";
inline constexpr std::string_view kTypeColumn = kTypeKey;

}  // namespace vorn::tools
