#pragma once
// The window's two status lines on standard output: for each answer the window would
// show, its two texts, one line each, or one JSON object.

#include <ostream>

#include "MessageSender.h"

namespace vorn::send {

class StatusPrinter final : public StatusLabels {
public:
    StatusPrinter(std::ostream& out, bool json) : out_(out), json_(json) {}

    void ShowOutcome(const SendOutcome& outcome) override;

    // True when a message found no monitor (its handle was 0).
    bool MissedMonitor() const { return missedMonitor_; }

private:
    std::ostream& out_;
    bool json_;
    bool missedMonitor_ = false;
};

}  // namespace vorn::send
