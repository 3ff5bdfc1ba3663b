// The stand-in monitor's window on Windows: a hidden top-level window of the monitor's
// class that answers the window message.

#include <windows.h>

#include <atomic>
#include <exception>
#include <string>

#include "MonitorWindow.h"
#include "VornConsts.h"
#include "VornError.h"

namespace vorn::monitor {

namespace {

constexpr const char* kWindowTitle = "vorn-monitor";

std::string HandleText(HWND window) { return std::to_string(HandleToULong(window)); }

// The constructor, Run and the destructor belong on one thread: a thread's message queue serves
// only the windows it created, and only that thread may destroy them.
class Win32MonitorWindow final : public MonitorWindow {
public:
    Win32MonitorWindow() {
        // A window class is registered per process, so RegisterClassA would not notice a monitor
        // in another process; its window has to be looked for.
        if (const HWND other = FindWindowA(kMonitorWindowClass, nullptr))
            throw VornError(std::string("another monitor already has a window of class ") + kMonitorWindowClass +
                            " (handle " + HandleText(other) + ")");
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Win32MonitorWindow::WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kMonitorWindowClass;
        if (RegisterClassA(&windowClass) == 0)
            throw VornError(std::string("cannot register the window class ") + kMonitorWindowClass);
        // Hidden: the tool finds a top-level window whether it is shown or not.
        window_ =
            CreateWindowExA(0, kMonitorWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, windowClass.hInstance, this);
        if (!window_) {
            // A constructor that throws gets no destructor call, so the class is taken back here.
            UnregisterClassA(kMonitorWindowClass, windowClass.hInstance);
            throw VornError("cannot create the monitor's window (is there a display?)");
        }
        consoleStopTarget_ = window_;
        SetConsoleCtrlHandler(&Win32MonitorWindow::OnConsoleStop, TRUE);
    }

    ~Win32MonitorWindow() override {
        // Undone in reverse: the handler goes before its target, and the window before its class,
        // which cannot be unregistered while a window of it exists.
        SetConsoleCtrlHandler(&Win32MonitorWindow::OnConsoleStop, FALSE);
        consoleStopTarget_ = nullptr;
        if (window_) DestroyWindow(window_);
        UnregisterClassA(kMonitorWindowClass, GetModuleHandleA(nullptr));
    }

    std::string Where() const override {
        return std::string("window of class ") + kMonitorWindowClass + ", handle " + HandleText(window_);
    }

    void Run(const NotificationHandler& handler) override {
        handler_ = &handler;
        MSG message;
        // A notification sent with SendMessage from another process is delivered inside
        // GetMessageA, which calls WindowProc without returning; the loop body sees posted
        // messages. It ends at WM_QUIT (0) or an error (-1).
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // From here on WindowProc leaves WM_MESSAGEINFO to DefWindowProcA, so the pointer is not
        // used after the caller's handler is gone.
        handler_ = nullptr;
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // lpCreateParams is the `this` given to CreateWindowExA. Messages that arrive before
            // WM_NCCREATE find no pointer and take the default path below.
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<Win32MonitorWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == WM_MESSAGEINFO && self->handler_)
            return self->Answer(
                Notification{message, static_cast<std::uint32_t>(wParam), static_cast<std::int32_t>(lParam)});
        // WM_CLOSE leads here by way of DefWindowProcA, which destroys the window. Clearing
        // window_ keeps the destructor from destroying it a second time.
        if (self && message == WM_DESTROY) {
            consoleStopTarget_ = nullptr;
            self->window_ = nullptr;
            PostQuitMessage(0);
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    LRESULT Answer(const Notification& notification) {
        try {
            // Qualified, since the method's own name hides the struct here.
            const monitor::Answer answer = (*handler_)(notification);
            // A window message's answer is its return value: the record is printed first.
            if (answer.afterReply) answer.afterReply();
            // This only marks the queue, so the result below is still returned to the sender
            // before Run's loop ends.
            if (answer.last) PostQuitMessage(0);
            return answer.result;
        } catch (...) {
            // Exceptions must not cross the system's frames: hand it to Run.
            failure_ = std::current_exception();
            PostQuitMessage(0);
            return 0;
        }
    }

    // Ctrl+C, Ctrl+Break or closing the console, on a thread of its own: the window
    // closes and Run returns.
    static BOOL WINAPI OnConsoleStop(DWORD) {
        if (const HWND window = consoleStopTarget_) PostMessageA(window, WM_CLOSE, 0, 0);
        return TRUE;
    }

    // Static because the system passes the handler no object, atomic because the handler runs on
    // another thread.
    static inline std::atomic<HWND> consoleStopTarget_{nullptr};
    HWND window_ = nullptr;
    const NotificationHandler* handler_ = nullptr;
    std::exception_ptr failure_;
};

}  // namespace

std::unique_ptr<MonitorWindow> OpenMonitorWindow() { return std::make_unique<Win32MonitorWindow>(); }

}  // namespace vorn::monitor
