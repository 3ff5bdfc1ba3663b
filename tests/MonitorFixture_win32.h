#pragma once
// The fixture of the tests that run against the platform's own monitor: on Windows its
// window, started from the copy of the stand-in monitor beside the test program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MonitorProcess.h"
#include "TempFolder.h"

namespace vorn::test {

class MonitorTest : public testing::Test {
protected:
    // A monitor whose window is there by the time this returns; its output lands in the test's folder.
    static std::unique_ptr<MonitorProcess> StartMonitor(const std::vector<std::string>& args,
                                                        const std::string& outputName = "monitor.out") {
        auto monitor = std::make_unique<MonitorProcess>(args, outputName);
        monitor->WaitUntilReady();
        return monitor;
    }

    TempFolder folder_;
};

}  // namespace vorn::test
