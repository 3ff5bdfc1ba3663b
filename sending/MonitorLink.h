#pragma once
// Finding the monitor and notifying it that a record is waiting. One implementation
// file per platform; CMake picks it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace vorn {

using MonitorHandle = std::uint32_t;  // 0: no monitor

class MonitorLink {
public:
    virtual ~MonitorLink() = default;
    // Looks the monitor up afresh; 0 when there is none.
    virtual MonitorHandle FindMonitor() = 0;
    // Sends WM_MESSAGEINFO (0, 0) and waits for the answer. Nothing when none came: handle
    // 0, a monitor that is gone or went away during the call, an error in place of an
    // answer, or no answer within the link's time-out.
    virtual std::optional<std::int32_t> NotifyMonitor(MonitorHandle handle) = 0;
};

// Without `answerTimeout` a notification waits for its answer as long as it takes, as the
// window does; with it, no call on the link waits longer.
std::unique_ptr<MonitorLink> OpenMonitorLink(std::optional<std::chrono::milliseconds> answerTimeout = std::nullopt);

}  // namespace vorn
