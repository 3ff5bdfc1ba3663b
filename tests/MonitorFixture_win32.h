#pragma once
// The fixture of the tests that run against the platform's own monitor: on Windows its
// window, started from the copy of the stand-in monitor beside the test program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MonitorStart.h"
#include "TempFolder.h"

namespace vorn::test {

// Each test in a folder of its own; the monitor's window needs nothing more.
class MonitorTest : public testing::Test {
protected:
    TempFolder folder_;
};

}  // namespace vorn::test
