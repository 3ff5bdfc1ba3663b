// Finding and notifying the monitor on Windows: its main window, by class name.

#include "MonitorLink.h"

#include <windows.h>

#include "VornConsts.h"

namespace vorn {

static_assert(kWmUser == WM_USER, "the message number must be the one the monitor expects");

namespace {

class WindowMonitorLink final : public MonitorLink {
public:
    MonitorHandle FindMonitor() override {
        // Window handles carry 32 significant bits, also in 64-bit programs.
        return HandleToULong(FindWindowA(kMonitorWindowClass, nullptr));
    }

    std::int32_t NotifyMonitor(MonitorHandle handle) override {
        if (handle == 0) return 0;
        const HWND window = static_cast<HWND>(LongToHandle(static_cast<LONG>(handle)));
        return static_cast<std::int32_t>(SendMessageA(window, WM_MESSAGEINFO, 0, 0));
    }
};

}  // namespace

std::unique_ptr<MonitorLink> OpenMonitorLink() { return std::make_unique<WindowMonitorLink>(); }

}  // namespace vorn
