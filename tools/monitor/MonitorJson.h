#pragma once
// The stand-in monitor's --json output: one JSON object per notification, for scripts.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "MonitorWindow.h"
#include "ReportedRecord.h"

namespace vorn::monitor {

// `bytes` as a JSON string. Valid UTF-8 stays as it is, except that `"`, `\` and the
// control characters U+0000 to U+001F are escaped; each byte that is not part of a
// valid UTF-8 sequence becomes \udcXX, XX its value in hex (a lone low surrogate, never
// the result of valid text: the "surrogateescape" convention).
std::string JsonString(std::string_view bytes);

// {"number":n,"time":"<UTC, ISO 8601, ms>","message":m,"wParam":w,"lParam":l,"Type":"…",
// then the 27 fields by key in record order} and a line end, from `record` as
// ReadReportedRecord read it; every value a string.
std::string JsonRecordLine(std::uint64_t number, std::chrono::system_clock::time_point when,
                           const Notification& notification, const std::vector<ReportedValue>& record);

}  // namespace vorn::monitor
