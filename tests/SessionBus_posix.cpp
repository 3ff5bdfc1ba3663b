/*
 * Connects to the session bus through a private GDBus connection and hands it to a smart pointer
 * whose deleter flushes, closes and releases it, while a missing address or a failed connect gives
 * an empty pointer and, if asked for, the reason.
 */
#include "SessionBus.h"

namespace vorn {

void BusConnectionCloser::operator()(GDBusConnection* connection) const {
    // Flushing first lets an answer queued just before the end still reach its caller.
    g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

BusConnection OpenSessionBus(std::string* whyNot) {
    const std::optional<std::string> address = SessionBusAddress();
    if (!address) {
        if (whyNot)
            *whyNot = "no session bus: DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus is not there";
        return nullptr;
    }
    GError* error = nullptr;
    // The bus flag makes GLib send the Hello call, which a message bus needs before it accepts
    // anything else from a client.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address->c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!connection) {
        if (whyNot) *whyNot = "cannot reach the session bus at " + *address + ": " + error->message;
        g_error_free(error);
        return nullptr;
    }
    return BusConnection(connection);
}

}  // namespace vorn
