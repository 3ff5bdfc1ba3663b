#pragma once
// The platform part of the stand-in monitor: the "window" that the tool finds and
// notifies. One implementation file per platform; CMake picks it. Everything else
// (options, what is printed, when to stop) is shared.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vorn::monitor {

struct Notification {
    std::uint32_t message;
    std::uint32_t wParam;
    std::int32_t lParam;
};

struct Answer {
    std::int32_t result;
    bool last;                         // stop once this answer is sent
    std::function<void()> afterReply;  // what to do once the answer is on its way (print the record)
};

using NotificationHandler = std::function<Answer(const Notification&)>;

class MonitorWindow {
public:
    virtual ~MonitorWindow() = default;
    // Where the tool finds this monitor and the handle it will show for it.
    virtual std::string Where() const = 0;
    // Answers notifications one at a time until the handler says last or the user
    // stops the program (Ctrl+C, SIGTERM). Throws VornError if the link breaks.
    virtual void Run(const NotificationHandler& handler) = 0;
};

// Takes the monitor's place; throws VornError when another monitor has it.
std::unique_ptr<MonitorWindow> OpenMonitorWindow();

}  // namespace vorn::monitor
