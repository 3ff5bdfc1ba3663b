#pragma once
// A batch under way in the window: its messages sent one after another while the window
// takes its events, each counted as it ends (answered, not answered, no monitor found),
// and, once it ends, why, with the counts, in one box.

#include <wx/string.h>

#include <cstdint>
#include <optional>

#include "MessageSender.h"

namespace vorn::ui {

// What ended a batch.
enum class BatchEnd { Completed, Escape, NotAnswered, Closed, Error };

class BatchRun {
public:
    explicit BatchRun(std::int32_t count) : count_(count) {}

    // The index of the message to send now.
    std::int32_t TakeNext() { return next_++; }
    // A message that is done; one given up before its record was saved was never sent.
    void Count(const PendingMessage& message);
    // Asked to stop after the message under way; the first reason given stands.
    void Stop(BatchEnd why) {
        if (!stop_) stop_ = why;
    }
    bool StopAsked() const { return stop_.has_value(); }
    // Why the batch ends after `message`, just done and counted, or nothing when it goes on:
    // a stop asked for, a message the monitor did not answer (the next record would be
    // written under a monitor that may still be at work on it), or its last message.
    std::optional<BatchEnd> EndAfter(const PendingMessage& message) const;

    // "сообщение 12 из 200: с ответом 11, без ответа 0, без монитора 0" while message 12 is under way.
    wxString Progress() const;
    // The end box: why it ended (`error` the error that ended it, as the window says it), then how
    // many messages were sent, answered, not answered and without a monitor.
    wxString EndText(BatchEnd why, const wxString& error = wxString()) const;
    long EndIcon(BatchEnd why) const;

private:
    std::int32_t Sent() const { return answered_ + notAnswered_ + noMonitor_; }

    std::int32_t count_;
    std::int32_t next_ = 0;
    std::int32_t answered_ = 0;
    std::int32_t notAnswered_ = 0;
    std::int32_t noMonitor_ = 0;
    std::optional<BatchEnd> stop_;
};

}  // namespace vorn::ui
