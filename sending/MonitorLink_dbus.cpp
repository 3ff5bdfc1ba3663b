// The monitor link on Linux: the monitor owns a name on the session bus and answers
// a method call in place of the window message (see MonitorBusProtocol.h).

#include <map>
#include <string>

#include "MonitorBusProtocol.h"
#include "MonitorLink.h"
#include "SessionBus.h"
#include "VornConsts.h"

namespace vorn {

namespace {

constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kBusInterface = "org.freedesktop.DBus";

struct VariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

// One call that waits for its answer as long as it takes; empty on any failure.
Variant Call(GDBusConnection* connection, const char* destination, const char* path, const char* interface,
             const char* method, GVariant* args, gint timeoutMs) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, destination, path, interface, method, args, nullptr,
                                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, nullptr, &error);
    if (!reply) g_error_free(error);
    return Variant(reply);
}

bool HasType(const Variant& reply, const char* type) {
    return reply && g_variant_is_of_type(reply.get(), G_VARIANT_TYPE(type));
}

class DbusMonitorLink final : public MonitorLink {
public:
    MonitorHandle FindMonitor() override {
        GDBusConnection* connection = Connection();
        if (!connection) return 0;
        const Variant owner = Call(connection, kBusName, kBusPath, kBusInterface, "GetNameOwner",
                                   g_variant_new("(s)", kMonitorBusName), -1);
        if (!HasType(owner, "(s)")) return 0;  // no owner: no monitor
        const char* uniqueName = nullptr;
        g_variant_get(owner.get(), "(&s)", &uniqueName);
        const Variant pid = Call(connection, kBusName, kBusPath, kBusInterface, "GetConnectionUnixProcessID",
                                 g_variant_new("(s)", uniqueName), -1);
        if (!HasType(pid, "(u)")) return 0;  // the owner left in between
        guint32 handle = 0;
        g_variant_get(pid.get(), "(u)", &handle);
        if (handle != 0) owners_[handle] = uniqueName;
        return handle;
    }

    std::int32_t NotifyMonitor(MonitorHandle handle) override {
        if (handle == 0) return 0;
        const auto owner = owners_.find(handle);
        GDBusConnection* connection = Connection();
        if (owner == owners_.end() || !connection) return 0;
        // To the unique name, so that a monitor started since the lookup is never the one notified.
        const Variant reply =
            Call(connection, owner->second.c_str(), kMonitorObjectPath, kMonitorInterface, kMonitorMethod,
                 g_variant_new(kMonitorMethodArgs, WM_MESSAGEINFO, 0u, 0), G_MAXINT);
        if (!HasType(reply, kMonitorMethodReply)) return 0;
        gint32 result = 0;
        g_variant_get(reply.get(), kMonitorMethodReply, &result);
        return result;
    }

private:
    GDBusConnection* Connection() {
        if (connection_ && g_dbus_connection_is_closed(connection_.get())) connection_.reset();
        if (!connection_) connection_ = OpenSessionBus();
        return connection_.get();
    }

    BusConnection connection_;
    std::map<MonitorHandle, std::string> owners_;  // unique bus name of each monitor found, by handle
};

}  // namespace

std::unique_ptr<MonitorLink> OpenMonitorLink() { return std::make_unique<DbusMonitorLink>(); }

}  // namespace vorn
