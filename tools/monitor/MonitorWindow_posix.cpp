// The stand-in monitor's window on Linux: it owns the monitor's name on the session bus
// and answers the method that stands for the window message. It answers on the thread
// that reads the bus (sd-bus, as the tool's own side of the link does): no hop between
// threads on an answer's way, and the answer goes out before the record is printed.

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "MonitorBusProtocol.h"
#include "MonitorLink.h"
#include "MonitorWindow.h"
#include "PrivateBus.h"
#include "VornError.h"

namespace vorn::monitor {

namespace {

struct SlotUnref {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};

std::string ErrorText(int negativeErrno) { return std::strerror(-negativeErrno); }

class SdBusMonitorWindow final : public MonitorWindow {
public:
    SdBusMonitorWindow() {
        // A stop request (Ctrl+C, SIGTERM) is read from a descriptor between calls, so an
        // answer under way is always sent first. Blocked before the name is ours.
        sigemptyset(&stops_);
        sigaddset(&stops_, SIGINT);
        sigaddset(&stops_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stops_, &oldMask_);
        signalFd_ = signalfd(-1, &stops_, SFD_CLOEXEC | SFD_NONBLOCK);
        try {
            // Without it a stop request could never be read, and Ctrl+C would stay blocked.
            if (signalFd_ < 0)
                throw VornError(std::string("cannot watch for Ctrl+C and SIGTERM: ") + std::strerror(errno));
            std::string whyNot;
            bus_ = OpenPrivateBus(&whyNot);
            if (!bus_) throw VornError(whyNot);
            Register();
            RequestName();
        } catch (...) {
            Release();
            throw;
        }
    }

    ~SdBusMonitorWindow() override { Release(); }

    std::string Where() const override {
        return std::string(kMonitorBusName) + " on the session bus, handle " + std::to_string(::getpid());
    }

    void Run(const NotificationHandler& handler) override {
        handler_ = &handler;
        while (!stop_ && !failure_) {
            const int r = sd_bus_process(bus_.get(), nullptr);
            if (r < 0) {
                failure_ = std::make_exception_ptr(VornError("the session bus went away (" + ErrorText(r) + ")"));
                break;
            }
            if (r > 0) continue;  // more may be waiting
            if (WaitForBusOrStop()) break;
        }
        handler_ = nullptr;
        sd_bus_flush(bus_.get());
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void Register() {
        sd_bus_slot* slot = nullptr;
        const int r = sd_bus_add_object_vtable(bus_.get(), &slot, kMonitorObjectPath, kMonitorInterface, kVtable, this);
        if (r < 0) throw VornError(std::string("cannot serve ") + kMonitorObjectPath + ": " + ErrorText(r));
        slot_.reset(slot);
    }

    void RequestName() {
        const int r = sd_bus_request_name(bus_.get(), kMonitorBusName, 0);  // fail rather than wait in a queue
        if (r >= 0) return;
        if (r != -EEXIST && r != -EALREADY)
            throw VornError(std::string("cannot own ") + kMonitorBusName + ": " + ErrorText(r));
        std::string message = std::string("another monitor already owns ") + kMonitorBusName + " on the session bus";
        if (const MonitorHandle other = OpenMonitorLink()->FindMonitor())
            message += " (handle " + std::to_string(other) + ")";
        throw VornError(message);
    }

    // Waits until the bus has something for us or a stop request came; true on a stop.
    bool WaitForBusOrStop() {
        std::uint64_t until = UINT64_MAX;  // when sd-bus wants to be called again, on the monotonic clock
        sd_bus_get_timeout(bus_.get(), &until);
        pollfd fds[2]{{sd_bus_get_fd(bus_.get()), static_cast<short>(sd_bus_get_events(bus_.get())), 0},
                      {signalFd_, POLLIN, 0}};
        int waitMs = -1;
        if (until != UINT64_MAX) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
            waitMs =
                until <= nowUs ? 0 : static_cast<int>(std::min<std::uint64_t>((until - nowUs + 999) / 1000, 60000));
        }
        if (::poll(fds, 2, waitMs) < 0 && errno != EINTR) {
            failure_ =
                std::make_exception_ptr(VornError(std::string("cannot wait for the bus: ") + std::strerror(errno)));
            return true;
        }
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info{};
            [[maybe_unused]] const ssize_t n = ::read(signalFd_, &info, sizeof info);
            return true;
        }
        return false;
    }

    static int OnSendMessage(sd_bus_message* call, void* self, sd_bus_error* error) {
        return static_cast<SdBusMonitorWindow*>(self)->Reply(call, error);
    }

    int Reply(sd_bus_message* call, sd_bus_error* error) {
        // The bus library checks the arguments against the vtable, so they are "uui" here.
        Notification notification{};
        int r = sd_bus_message_read(call, kMonitorMethodInSignature, &notification.message, &notification.wParam,
                                    &notification.lParam);
        if (r < 0) return r;
        // Exceptions must not cross sd-bus's C frames: they go to Run.
        try {
            const Answer answer = (*handler_)(notification);
            r = sd_bus_reply_method_return(call, kMonitorMethodOutSignature, answer.result);
            // The answer leaves before the record is printed: a slow terminal never holds it.
            sd_bus_flush(bus_.get());
            if (answer.afterReply) answer.afterReply();
            if (answer.last) stop_ = true;
            return r < 0 ? r : 1;
        } catch (...) {
            failure_ = std::current_exception();
            return sd_bus_error_set(error, "org.freedesktop.DBus.Error.Failed", "the monitor failed");
        }
    }

    // A stop request that came after the last answer is read here, so that letting the
    // signals through again does not end the program with its default action before the
    // caller has flushed what it printed.
    void Release() {
        slot_.reset();
        bus_.reset();
        if (signalFd_ >= 0) {
            signalfd_siginfo info{};
            while (::read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {}
            ::close(signalFd_);
        }
        signalFd_ = -1;
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    }

    static constexpr sd_bus_vtable kVtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("SendMessage", "uui", "i", &SdBusMonitorWindow::OnSendMessage, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};

    sigset_t stops_{};
    sigset_t oldMask_{};
    int signalFd_ = -1;
    PrivateBus bus_;
    std::unique_ptr<sd_bus_slot, SlotUnref> slot_;
    const NotificationHandler* handler_ = nullptr;
    bool stop_ = false;
    std::exception_ptr failure_;
};

}  // namespace

std::unique_ptr<MonitorWindow> OpenMonitorWindow() { return std::make_unique<SdBusMonitorWindow>(); }

}  // namespace vorn::monitor
