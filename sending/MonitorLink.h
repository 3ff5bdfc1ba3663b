#pragma once
// Finding the monitor and notifying it that a record is waiting. One implementation
// file per platform; CMake picks it.

#include <cstdint>
#include <memory>

namespace vorn {

using MonitorHandle = std::uint32_t;  // 0: no monitor

class MonitorLink {
public:
    virtual ~MonitorLink() = default;
    // Looks the monitor up afresh; 0 when there is none.
    virtual MonitorHandle FindMonitor() = 0;
    // Sends WM_MESSAGEINFO (0, 0) and waits for the answer, without a time-out.
    // Handle 0, a monitor that is gone or any failure to deliver gives 0.
    virtual std::int32_t NotifyMonitor(MonitorHandle handle) = 0;
};

std::unique_ptr<MonitorLink> OpenMonitorLink();

}  // namespace vorn
