#pragma once
// The window's two status lines on standard output: for each answer the window would
// show, its two texts, one line each, or one JSON object.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "MessageSender.h"

namespace vorn::send {

class StatusPrinter final : public StatusLabels {
public:
    // `messageIndex` gives the index of the message being answered.
    StatusPrinter(std::ostream& out, bool json, std::function<std::int32_t()> messageIndex);

    void SetWindowHandleText(const std::string& text) override;
    // The result comes last for every message: both lines go out now.
    void SetResultText(const std::string& text) override;

    // True when a message found no monitor (its handle was 0).
    bool MissedMonitor() const { return missedMonitor_; }

private:
    std::ostream& out_;
    bool json_;
    std::function<std::int32_t()> messageIndex_;
    std::string handleText_;
    bool missedMonitor_ = false;
};

}  // namespace vorn::send
