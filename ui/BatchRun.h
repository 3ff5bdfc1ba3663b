#pragma once
// A batch under way in the window: sent one message at a time between the window's
// events, so that it repaints, shows its progress and can be stopped (Escape, a close)
// after the message under way. It counts the messages that found no monitor, to be told
// when it ends.

#include <wx/string.h>

#include <cstdint>

#include "MessageSender.h"

namespace vorn::ui {

class BatchRun {
public:
    explicit BatchRun(std::int32_t count) : count_(count) {}

    bool Done() const { return stopped_ || next_ >= count_; }
    // The index of the message to send now.
    std::int32_t TakeNext() { return next_++; }
    void Count(const SendOutcome& outcome) { noMonitor_ += outcome.handle == 0 ? 1 : 0; }
    void Stop() { stopped_ = true; }

    // "сообщение 12 из 200" for the message under way.
    wxString Progress() const;
    // What the end has to tell: how many messages found no monitor, or nothing.
    wxString EndText() const;

private:
    std::int32_t count_;
    std::int32_t next_ = 0;
    std::int32_t noMonitor_ = 0;
    bool stopped_ = false;
};

}  // namespace vorn::ui
