// The monitor link on Linux: the monitor owns a name on the session bus and answers
// a method call in place of the window message (see MonitorBusProtocol.h).
// sd-bus makes each call on the calling thread and waits in poll() for its answer;
// the tool keeps one private connection for the life of the link.

#include <systemd/sd-bus.h>

#include <cstdint>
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

// One call that waits for its answer up to `timeoutUs`; empty on any failure, an error answer
// and the time-out included.
template <typename... Args>
Message Call(sd_bus* bus, std::uint64_t timeoutUs, const char* destination, const char* path, const char* interface,
             const char* method, const char* signature, Args... args) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(bus, &raw, destination, path, interface, method) < 0) return nullptr;
    const Message call(raw);
    if (sd_bus_message_append(raw, signature, args...) < 0 || sd_bus_message_set_auto_start(raw, 0) < 0) return nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int outcome = sd_bus_call(bus, raw, timeoutUs, &error, &reply);
    sd_bus_error_free(&error);
    return outcome < 0 ? nullptr : Message(reply);
}

class DbusMonitorLink final : public MonitorLink {
public:
    explicit DbusMonitorLink(std::uint64_t timeoutUs) : timeoutUs_(timeoutUs) {}

    MonitorHandle FindMonitor() override {
        sd_bus* bus = Connection();
        if (!bus) return 0;
        const Message owner =
            Call(bus, timeoutUs_, kBusName, kBusPath, kBusInterface, "GetNameOwner", "s", kMonitorBusName);
        const char* uniqueName = nullptr;
        if (!owner || sd_bus_message_read(owner.get(), "s", &uniqueName) <= 0) return 0;  // no owner: no monitor
        MonitorHandle handle = 0;
        if (uniqueName == lastOwner_) {
            // The bus never gives a unique name twice, and a connection's process never
            // changes: the owner met at the last lookup needs no second round trip.
            handle = lastHandle_;
        } else {
            const Message pid =
                Call(bus, timeoutUs_, kBusName, kBusPath, kBusInterface, "GetConnectionUnixProcessID", "s", uniqueName);
            if (!pid || sd_bus_message_read(pid.get(), "u", &handle) <= 0) return 0;  // the owner left in between
            lastOwner_ = uniqueName;
            lastHandle_ = handle;
        }
        if (handle != 0) owners_[handle] = uniqueName;
        return handle;
    }

    std::optional<std::int32_t> NotifyMonitor(MonitorHandle handle) override {
        if (handle == 0) return std::nullopt;
        sd_bus* bus = Connection();
        const auto owner = owners_.find(handle);
        if (!bus || owner == owners_.end()) return std::nullopt;
        // To the unique name, so that a monitor started since the lookup is never the one notified.
        const Message reply = Call(bus, timeoutUs_, owner->second.c_str(), kMonitorObjectPath, kMonitorInterface,
                                   kMonitorMethod, kMonitorMethodInSignature, WM_MESSAGEINFO, 0u, 0);
        // An answer of any other type is no answer the tool can read.
        std::int32_t result = 0;
        if (!reply || sd_bus_message_has_signature(reply.get(), kMonitorMethodOutSignature) <= 0 ||
            sd_bus_message_read(reply.get(), kMonitorMethodOutSignature, &result) <= 0)
            return std::nullopt;
        return result;
    }

private:
    // The open connection, made anew once the bus has gone away. Unique names belong to
    // one run of the bus, so everything learnt on the old connection is forgotten.
    sd_bus* Connection() {
        if (bus_) {
            // Whatever came in since the last call (the bus's greeting, calls addressed to us)
            // is dealt with, so nothing piles up; a bus that has hung up is found out here.
            while (sd_bus_process(bus_.get(), nullptr) > 0) {}
            if (sd_bus_is_open(bus_.get()) > 0) return bus_.get();
        }
        bus_ = OpenPrivateBus();
        owners_.clear();
        lastOwner_.clear();
        lastHandle_ = 0;
        return bus_.get();
    }

    std::uint64_t timeoutUs_;
    PrivateBus bus_;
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
