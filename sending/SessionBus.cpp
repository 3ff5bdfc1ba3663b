/*
 * Finds the user's session bus and opens a connection of its own to it, which BusConnectionCloser
 * flushes, closes and releases when the owner lets go. OpenSessionBus asks SessionBusAddress
 * first, so a missing address ends the attempt before GLib is called. Each GLib call on the
 * connection is synchronous, so the calling thread waits for it.
 */
#include "SessionBus.h"

#include <cstdlib>
#include <filesystem>

namespace vorn {

void BusConnectionCloser::operator()(GDBusConnection* connection) const {
    // Flushing first lets an answer queued just before the end still reach its caller.
    g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    // Errors are not asked for: closing fails if the bus is already gone, and the reference below
    // must be released all the same.
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

std::optional<std::string> SessionBusAddress() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return std::string(address);
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir || !*runtimeDir) return std::nullopt;
    const std::filesystem::path socket = std::filesystem::path(runtimeDir) / "bus";
    std::error_code error;
    if (!std::filesystem::is_socket(socket, error)) return std::nullopt;
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    std::string result = std::string("unix:path=") + escaped;
    g_free(escaped);
    return result;
}

BusConnection OpenSessionBus(std::string* whyNot) {
    const std::optional<std::string> address = SessionBusAddress();
    if (!address) {
        if (whyNot) *whyNot = "no session bus: DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus is not there";
        return nullptr;
    }
    GError* error = nullptr;
    // The second flag makes GLib send the Hello message, without which the bus gives no unique
    // name and routes nothing.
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
