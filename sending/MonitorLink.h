#pragma once
// Finding the monitor and notifying it that a record is waiting. One implementation
// file per platform; CMake picks it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorn {

using MonitorHandle = std::uint32_t;  // 0: no monitor

// Why a lookup found no monitor, for a caller that says so: none is there (no owner of
// the name, no window of the class), there is no session bus to ask (`detail` names the
// address, or says none is set), or the bus did not answer in time or failed otherwise,
// which is never taken as no monitor.
struct NoMonitor {
    enum class Kind { NoOwner, NoBus, BusFailed } kind = Kind::NoOwner;
    std::string detail;
};

class MonitorLink {
public:
    virtual ~MonitorLink() = default;
    // Looks the monitor up afresh; 0 when there is none.
    virtual MonitorHandle FindMonitor() = 0;
    // Why the last FindMonitor gave 0.
    virtual NoMonitor WhyNoMonitor() const { return {}; }
    // Sends WM_MESSAGEINFO (0, 0) and waits for the answer. Nothing when none came: handle
    // 0, a monitor that is gone or went away during the call, an error in place of an
    // answer, or no answer within the link's time-out.
    virtual std::optional<std::int32_t> NotifyMonitor(MonitorHandle handle) = 0;
};

// Without `answerTimeout` a notification waits for its answer as long as it takes, as the
// window does; with it, no call on the link waits longer.
std::unique_ptr<MonitorLink> OpenMonitorLink(std::optional<std::chrono::milliseconds> answerTimeout = std::nullopt);

}  // namespace vorn
