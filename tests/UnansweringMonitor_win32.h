#pragma once
// Windows: a monitor that the link finds but that never answers: a window of the
// monitor's class made on the test's thread, which reads no messages while the test
// waits for a program it started, so a message sent to it stays unanswered.

#include <windows.h>

#include <stdexcept>
#include <vector>

#include "MonitorLink.h"
#include "VornConsts.h"

namespace vorn::test {

enum class NoAnswerKind { Never };
inline const std::vector<NoAnswerKind> kNoAnswerKinds{NoAnswerKind::Never};

class UnansweringMonitor {
public:
    explicit UnansweringMonitor(NoAnswerKind) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kMonitorWindowClass;
        if (RegisterClassA(&windowClass) == 0) throw std::runtime_error("cannot register the monitor's class");
        window_ =
            CreateWindowExA(0, kMonitorWindowClass, "silent monitor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (!window_) {
            UnregisterClassA(kMonitorWindowClass, windowClass.hInstance);
            throw std::runtime_error("cannot make the monitor's window");
        }
    }
    ~UnansweringMonitor() {
        DestroyWindow(window_);
        UnregisterClassA(kMonitorWindowClass, GetModuleHandleA(nullptr));
    }
    UnansweringMonitor(const UnansweringMonitor&) = delete;
    UnansweringMonitor& operator=(const UnansweringMonitor&) = delete;

    MonitorHandle Handle() const { return HandleToULong(window_); }

private:
    HWND window_ = nullptr;
};

}  // namespace vorn::test
