#pragma once
// What both of the monitor's reports show of one notification: its moment, and "Type"
// and the 27 fields as text, read from the settings file at that moment.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::monitor {

struct ReportedValue {
    std::string_view key;
    std::string text;  // decoded from the record's encoding; bytes that are no text kept as they are
};

// "Type", then the fields in record order, each "" where the file lacks it.
std::vector<ReportedValue> ReadReportedRecord(const std::string& settingsFile);

enum class Clock { Utc, Local };

// "2026-12-16T13:05:09.007Z" in UTC, "2026-12-16 14:05:09.007" in local time.
std::string MomentText(std::chrono::system_clock::time_point when, Clock clock);

}  // namespace vorn::monitor
