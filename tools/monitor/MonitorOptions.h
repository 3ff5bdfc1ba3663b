#pragma once
// The stand-in monitor's command line.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn::monitor {

struct MonitorOptions {
    std::vector<std::int32_t> results{0};   // the i-th notification's answer, the last repeating
    std::chrono::milliseconds delay{0};     // wait before answering
    std::uint64_t exitAfter = 0;            // stop after this many notifications; 0: run until stopped
    bool quiet = false;                     // count only, print no blocks
    bool json = false;                      // one JSON object per notification instead of a block
    std::string settingsFile;               // the record to print
    std::optional<std::string> recordFile;  // the data file each message is appended to
    bool help = false;
    bool version = false;

    // The answer to notification `number` (1 for the first).
    std::int32_t ResultFor(std::uint64_t number) const {
        return results[std::min<std::uint64_t>(number, results.size()) - 1];
    }
};

extern const std::string kMonitorUsage;
extern const char* const kMonitorVersion;

// Throws VornError naming the argument it cannot take.
MonitorOptions ParseMonitorOptions(const std::vector<std::string>& args);

}  // namespace vorn::monitor
