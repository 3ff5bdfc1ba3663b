#pragma once
// The block the stand-in monitor prints for one notification.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "MonitorWindow.h"
#include "ReportedRecord.h"

namespace vorn::monitor {

// A heading line (running number, time, message and parameters), then "Type" and the
// 27 fields as `key=value` lines, from `record` as ReadReportedRecord read it. A line
// break inside a value starts a line indented by four blanks; other control characters
// but a tab, and bytes that are no text, are shown as escapes (\r, \x1b, \xff), and a
// backslash that would read as one is doubled.
std::string ReportBlock(std::uint64_t number, std::chrono::system_clock::time_point when,
                        const Notification& notification, const std::vector<ReportedValue>& record);

}  // namespace vorn::monitor
