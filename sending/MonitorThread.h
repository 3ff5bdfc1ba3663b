#pragma once
// The monitor link's calls on a thread of their own, so that the window repaints and takes
// its keys while a monitor works on a notification. A call given up is left to end on its
// thread whenever the monitor answers or goes, with the link it was made on: the next call
// gets a thread and a link of its own, so that a hung monitor never holds up the next send.

#include <functional>
#include <memory>

#include "MonitorCalls.h"

namespace vorn {

class MonitorThread final : public MonitorCalls {
public:
    using LinkOpener = std::function<std::unique_ptr<MonitorLink>()>;

    // `ended` is called on the calls' thread as each call ends; never once GiveUp or the
    // end of this object has returned. The link is opened on that thread, at its first call.
    MonitorThread(LinkOpener openLink, std::function<void()> ended);
    ~MonitorThread() override;
    MonitorThread(const MonitorThread&) = delete;
    MonitorThread& operator=(const MonitorThread&) = delete;

    void Start(Call call, const SendOutcome& outcome) override;
    std::optional<SendOutcome> Ended() override;
    bool Wait(std::optional<std::chrono::milliseconds> patience = std::nullopt) override;
    void GiveUp() override;

private:
    struct Worker;  // what this object and its thread share

    LinkOpener openLink_;
    std::function<void()> ended_;
    std::shared_ptr<Worker> worker_;  // none until the first call, and again after one given up
};

}  // namespace vorn
