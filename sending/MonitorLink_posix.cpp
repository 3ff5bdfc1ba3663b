// The monitor link on Linux: the monitor owns a name on the session bus and answers
// a method call in place of the window message (see MonitorBusProtocol.h).
// sd-bus makes each call on the calling thread and waits in poll() for its answer;
// the tool keeps one private connection for the life of the link.

#include <systemd/sd-bus.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "MonitorBusProtocol.h"
#include "MonitorLink.h"
#include "PrivateBus.h"
#include "VornConsts.h"

namespace vorn {

namespace {

constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kBusInterface = "org.freedesktop.DBus";
constexpr std::uint64_t kNoTimeOut = UINT64_MAX;  // sd-bus waits as long as it takes

struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// The link's own connection is closed without a flush at its end: nothing of it waits to be
// sent then, and a bus that hangs must not hold the program's end.
struct CloseUnflushed {
    void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }
};
using LinkConnection = std::unique_ptr<sd_bus, CloseUnflushed>;

// What a failed call met: an error answer (its name), or the errno of the call itself
// (-ETIMEDOUT where the time-out ran out).
struct CallFailure {
    std::string errorName;
    int code = 0;
};

// One call that waits for its answer up to `timeoutUs`; empty on any failure, an error answer
// and the time-out included, which `failure` then says.
template <typename... Args>
Message Call(sd_bus* bus, std::uint64_t timeoutUs, CallFailure* failure, const char* destination, const char* path,
             const char* interface, const char* method, const char* signature, Args... args) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(bus, &raw, destination, path, interface, method) < 0) return nullptr;
    const Message call(raw);
    if (sd_bus_message_append(raw, signature, args...) < 0 || sd_bus_message_set_auto_start(raw, 0) < 0) return nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int outcome = sd_bus_call(bus, raw, timeoutUs, &error, &reply);
    if (outcome < 0 && failure) *failure = {error.name ? error.name : "", outcome};
    sd_bus_error_free(&error);
    return outcome < 0 ? nullptr : Message(reply);
}

std::string SecondsText(std::uint64_t us) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(us) / 1e6);
    return text;
}

class DbusMonitorLink final : public MonitorLink {
public:
    explicit DbusMonitorLink(std::uint64_t timeoutUs) : timeoutUs_(timeoutUs) {}

    MonitorHandle FindMonitor() override {
        noMonitor_ = {};
        sd_bus* bus = Connection();
        if (!bus) return 0;
        CallFailure failure;
        const Message owner =
            Call(bus, timeoutUs_, &failure, kBusName, kBusPath, kBusInterface, "GetNameOwner", "s", kMonitorBusName);
        const char* uniqueName = nullptr;
        if (!owner || sd_bus_message_read(owner.get(), "s", &uniqueName) <= 0) return LookupFailed(failure);
        MonitorHandle handle = 0;
        if (uniqueName == lastOwner_) {
            // The bus never gives a unique name twice, and a connection's process never
            // changes: the owner met at the last lookup needs no second round trip.
            handle = lastHandle_;
        } else {
            failure = {};
            const Message pid = Call(bus, timeoutUs_, &failure, kBusName, kBusPath, kBusInterface,
                                     "GetConnectionUnixProcessID", "s", uniqueName);
            // The owner may have left in between: then there is none.
            if (!pid || sd_bus_message_read(pid.get(), "u", &handle) <= 0) return LookupFailed(failure);
            lastOwner_ = uniqueName;
            lastHandle_ = handle;
        }
        if (handle != 0) owners_[handle] = uniqueName;
        return handle;
    }

    NoMonitor WhyNoMonitor() const override { return noMonitor_; }

    std::optional<std::int32_t> NotifyMonitor(MonitorHandle handle) override {
        if (handle == 0) return std::nullopt;
        sd_bus* bus = Connection();
        const auto owner = owners_.find(handle);
        if (!bus || owner == owners_.end()) return std::nullopt;
        // To the unique name, so that a monitor started since the lookup is never the one notified.
        const Message reply = Call(bus, timeoutUs_, nullptr, owner->second.c_str(), kMonitorObjectPath,
                                   kMonitorInterface, kMonitorMethod, kMonitorMethodInSignature, WM_MESSAGEINFO, 0u, 0);
        // An answer of any other type is no answer the tool can read.
        std::int32_t result = 0;
        if (!reply || sd_bus_message_has_signature(reply.get(), kMonitorMethodOutSignature) <= 0 ||
            sd_bus_message_read(reply.get(), kMonitorMethodOutSignature, &result) <= 0)
            return std::nullopt;
        return result;
    }

private:
    // No owner of the name is no monitor; any other failure of the lookup (the time-out, a
    // bus gone in between) is the bus's, never taken as no monitor.
    MonitorHandle LookupFailed(const CallFailure& failure) {
        if (failure.errorName == SD_BUS_ERROR_NAME_HAS_NO_OWNER || failure.code == 0) {
            noMonitor_ = {NoMonitor::Kind::NoOwner, "no monitor owns " + std::string(kMonitorBusName)};
        } else if (failure.code == -ETIMEDOUT) {
            noMonitor_ = {NoMonitor::Kind::BusFailed,
                          "the session bus did not answer within " + SecondsText(timeoutUs_) + " s"};
        } else {
            noMonitor_ = {
                NoMonitor::Kind::BusFailed,
                "the session bus failed: " +
                    (failure.errorName.empty() ? std::string(std::strerror(-failure.code)) : failure.errorName)};
        }
        return 0;
    }

    // The open connection, made anew once the bus has gone away. Unique names belong to
    // one run of the bus, so everything learnt on the old connection is forgotten.
    sd_bus* Connection() {
        if (bus_) {
            // Whatever came in since the last call (the bus's greeting, calls addressed to us)
            // is dealt with, so nothing piles up; a bus that has hung up is found out here.
            while (sd_bus_process(bus_.get(), nullptr) > 0) {}
            if (sd_bus_is_open(bus_.get()) > 0) return bus_.get();
        }
        owners_.clear();
        lastOwner_.clear();
        lastHandle_ = 0;
        std::string whyNot;
        bus_.reset(OpenPrivateBus(&whyNot).release());
        if (!bus_) {
            noMonitor_ = {NoMonitor::Kind::NoBus, whyNot};
            return nullptr;
        }
        if (!Greeted()) {
            bus_.reset();
            return nullptr;
        }
        return bus_.get();
    }

    // The bus greets a new connection before it takes any call; a bus that does not, within
    // the link's time-out, is given up on (sd-bus would wait for the greeting far longer).
    bool Greeted() {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const int ready = sd_bus_is_ready(bus_.get());
            if (ready > 0) return true;
            const int processed = ready < 0 ? ready : sd_bus_process(bus_.get(), nullptr);
            if (processed < 0) {
                noMonitor_ = {NoMonitor::Kind::BusFailed,
                              std::string("the session bus failed: ") + std::strerror(-processed)};
                return false;
            }
            if (processed > 0) continue;
            std::uint64_t waitUs = UINT64_MAX;
            if (timeoutUs_ != kNoTimeOut) {
                const auto spent = static_cast<std::uint64_t>(
                    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                        .count());
                if (spent >= timeoutUs_) {
                    noMonitor_ = {NoMonitor::Kind::BusFailed,
                                  "the session bus did not answer within " + SecondsText(timeoutUs_) + " s"};
                    return false;
                }
                waitUs = timeoutUs_ - spent;
            }
            if (const int waited = sd_bus_wait(bus_.get(), waitUs); waited < 0 && waited != -EINTR) {
                noMonitor_ = {NoMonitor::Kind::BusFailed,
                              std::string("the session bus failed: ") + std::strerror(-waited)};
                return false;
            }
        }
    }

    std::uint64_t timeoutUs_;
    LinkConnection bus_;
    NoMonitor noMonitor_;
    std::map<MonitorHandle, std::string> owners_;  // unique bus name of each monitor found, by handle
    std::string lastOwner_;                        // the unique name found at the last lookup, and its handle
    MonitorHandle lastHandle_ = 0;
};

}  // namespace

std::unique_ptr<MonitorLink> OpenMonitorLink(std::optional<std::chrono::milliseconds> answerTimeout) {
    return std::make_unique<DbusMonitorLink>(answerTimeout ? static_cast<std::uint64_t>(answerTimeout->count()) * 1000
                                                           : kNoTimeOut);
}

}  // namespace vorn
