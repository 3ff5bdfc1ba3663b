#pragma once
// A run's messages as a JUnit XML report, as CI servers read it: one testsuite named
// "vorn-send" with the run's own time, one testcase per message with the time the monitor took to answer it, a
// failure for an answer that differed from the one expected, an error for a message that
// found no monitor, got no answer or whose save was refused, and a skipped for a message
// the run never sent.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "MessageVerdict.h"

namespace vorn::send {

// `className`: the data file's name (or "vorn-send" without one). Names are UTF-8.
// `runTime`: how long the run took, pauses and all.
std::string JunitReport(std::string_view className, const std::vector<MessageVerdict>& verdicts,
                        std::chrono::microseconds runTime);

}  // namespace vorn::send
