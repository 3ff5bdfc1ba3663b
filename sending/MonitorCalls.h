#pragma once
// How the monitor link's calls are made: at once on the caller's thread (vorn-send, the
// tests), or on a thread of their own while the caller's events go on (the window,
// MonitorThread.h). Either way one call at a time: the tool writes nothing more until the
// monitor has answered or the wait has been given up.

#include <chrono>
#include <functional>
#include <optional>

#include "MonitorLink.h"
#include "SendOutcome.h"

namespace vorn {

class MonitorCalls {
public:
    // A part of a message's way that waits on the link (the lookup, the notifications); it
    // fills in the outcome it is given.
    using Call = std::function<void(MonitorLink& link, SendOutcome& outcome)>;

    virtual ~MonitorCalls() = default;
    // Starts `call` on a copy of `outcome`, once the call before it has ended.
    virtual void Start(Call call, const SendOutcome& outcome) = 0;
    // The outcome of the call started last once it has ended; nothing while it runs.
    virtual std::optional<SendOutcome> Ended() = 0;
    // Waits until it has ended, or for `patience` at most: true when it has.
    virtual bool Wait(std::optional<std::chrono::milliseconds> patience = std::nullopt) = 0;
    // Stops waiting for the call under way; its outcome is never taken.
    virtual void GiveUp() = 0;
};

// At once, on the caller's thread: Start returns with the call ended.
class CallsInPlace final : public MonitorCalls {
public:
    explicit CallsInPlace(MonitorLink& link) : link_(link) {}

    void Start(Call call, const SendOutcome& outcome) override;
    std::optional<SendOutcome> Ended() override { return ended_; }
    bool Wait(std::optional<std::chrono::milliseconds>) override { return true; }
    void GiveUp() override {}

private:
    MonitorLink& link_;
    std::optional<SendOutcome> ended_;
};

}  // namespace vorn
