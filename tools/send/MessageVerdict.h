#pragma once
// What became of one message of a run, as the printer, the report and the summary see it.

#include <cstdint>
#include <optional>
#include <string>

#include "MessageSender.h"

namespace vorn::send {

struct MessageVerdict {
    // What each leads to: its row in VerdictKinds.h.
    enum class Kind { Passed, UnexpectedAnswer, NotAnswered, NoMonitor, SaveRefused, Skipped };
    std::string name;  // the data row's name, or "message i"
    SendOutcome outcome;
    std::optional<std::int32_t> expected;
    Kind kind = Kind::Passed;
    std::string refusal;  // the store's message, for a refused save
};

}  // namespace vorn::send
