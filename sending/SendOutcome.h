#pragma once
// What one message came to, as numbers: the window and vorn-send each make their own text.

#include <chrono>
#include <cstdint>
#include <string>

#include "MonitorLink.h"

namespace vorn {

// Its index (0 for a single send), the monitor's handle (0 when none was found), whether
// the monitor answered each of its notifications, its answer (0 when it gave none), how
// long the monitor took to answer them, and whether the wait for it was given up (by the
// user, or where the bus did not answer the lookup in time).
struct SendOutcome {
    std::int32_t messageIndex = 0;
    MonitorHandle handle = 0;
    std::int32_t result = 0;
    bool answered = false;
    std::chrono::microseconds answerTime{0};
    bool givenUp = false;
    std::string noMonitorReason{};  // where the handle is 0: why, in the link's words
    bool operator==(const SendOutcome&) const = default;
};

// A message the monitor was found for, or waited for, and that got no answer: an error in
// place of an answer, a monitor gone during the call, a wait given up.
inline bool NotAnswered(const SendOutcome& outcome) {
    return !outcome.answered && (outcome.handle != 0 || outcome.givenUp);
}

}  // namespace vorn
