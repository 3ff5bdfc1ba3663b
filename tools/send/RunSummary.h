#pragma once
// The lines that end a data or batch run on standard error: how many messages passed,
// failed and went unanswered, and how long the monitor took to answer them; and the same
// as the JSON object that ends --json output.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "MessageVerdict.h"
#include "VerdictTally.h"

namespace vorn::send {

struct RunCounts {
    std::size_t messages = 0;
    VerdictTally kinds;
    struct Times {
        std::chrono::duration<double, std::milli> min, median, p95, max;
    };
    std::optional<Times> answerTimes;  // none where no message was answered
};

// `verdicts`: every message of the run, the skipped ones too.
RunCounts CountRun(const std::vector<MessageVerdict>& verdicts);

std::string RunSummary(const std::vector<MessageVerdict>& verdicts);

// {"summary":{...}}: the counts and the answer times, in milliseconds.
std::string JsonSummary(const std::vector<MessageVerdict>& verdicts);

}  // namespace vorn::send
