// Finding and notifying the monitor on Windows: its main window, by class name.

#include "MonitorLink.h"

#include <windows.h>

#include "VornConsts.h"

namespace vorn {

static_assert(kWmUser == WM_USER, "the message number must be the one the monitor expects");

namespace {

class WindowMonitorLink final : public MonitorLink {
public:
    explicit WindowMonitorLink(std::optional<std::chrono::milliseconds> answerTimeout)
        : answerTimeout_(answerTimeout) {}

    MonitorHandle FindMonitor() override {
        // Window handles carry 32 significant bits, also in 64-bit programs.
        return HandleToULong(FindWindowA(kMonitorWindowClass, nullptr));
    }

    NoMonitor WhyNoMonitor() const override {
        return {NoMonitor::Kind::NoOwner, std::string("no window of class ") + kMonitorWindowClass};
    }

    std::optional<std::int32_t> NotifyMonitor(MonitorHandle handle) override {
        if (handle == 0) return std::nullopt;
        const HWND window = static_cast<HWND>(LongToHandle(static_cast<LONG>(handle)));
        if (answerTimeout_) {
            // A window that does not answer in time, or whose thread the system finds hung, gives none.
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutA(window, WM_MESSAGEINFO, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                     static_cast<UINT>(answerTimeout_->count()), &result))
                return std::nullopt;
            return static_cast<std::int32_t>(result);
        }
        // The answer is the window procedure's return value, any number, 0 too; only the
        // error the call leaves behind tells an answer of 0 from a window that was gone.
        SetLastError(ERROR_SUCCESS);
        const LRESULT result = SendMessageA(window, WM_MESSAGEINFO, 0, 0);
        if (result == 0 && GetLastError() != ERROR_SUCCESS) return std::nullopt;
        return static_cast<std::int32_t>(result);
    }

private:
    std::optional<std::chrono::milliseconds> answerTimeout_;
};

}  // namespace

std::unique_ptr<MonitorLink> OpenMonitorLink(std::optional<std::chrono::milliseconds> answerTimeout) {
    return std::make_unique<WindowMonitorLink>(answerTimeout);
}

}  // namespace vorn
