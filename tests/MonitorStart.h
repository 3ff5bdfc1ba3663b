#pragma once
// The stand-in monitor started for a test, whichever platform's it is.

#include <memory>
#include <string>
#include <vector>

#include "MonitorProcess.h"

namespace vorn::test {

// A monitor that is there for the link to find by the time this returns (its name on
// the bus, its window); its output lands in the current folder.
inline std::unique_ptr<MonitorProcess> StartMonitor(const std::vector<std::string>& args,
                                                    const std::string& outputName = "monitor.out") {
    auto monitor = std::make_unique<MonitorProcess>(args, outputName);
    monitor->WaitUntilReady();
    return monitor;
}

}  // namespace vorn::test
