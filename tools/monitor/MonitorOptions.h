#pragma once
// The stand-in monitor's command line.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn::monitor {

struct MonitorOptions {
    std::int32_t result = 0;             // what every notification is answered with
    std::chrono::milliseconds delay{0};  // wait before answering
    std::uint64_t exitAfter = 0;         // stop after this many notifications; 0: run until stopped
    bool quiet = false;                  // count only, print no blocks
    bool json = false;                   // one JSON object per notification instead of a block
    std::string settingsFile;            // the record to print
    bool help = false;
    bool version = false;
};

extern const char* const kMonitorUsage;
extern const char* const kMonitorVersion;

// Throws VornError naming the argument it cannot take.
MonitorOptions ParseMonitorOptions(const std::vector<std::string>& args);

}  // namespace vorn::monitor
