#pragma once
// The lines that end a data or batch run on standard error: how many messages passed,
// failed and went unanswered, and how long the monitor took to answer them.

#include <string>
#include <vector>

#include "MessageVerdict.h"

namespace vorn::send {

// `verdicts`: every message of the run, the skipped ones too.
std::string RunSummary(const std::vector<MessageVerdict>& verdicts);

}  // namespace vorn::send
