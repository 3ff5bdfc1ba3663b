#pragma once
// The user's session bus, reached by an explicit address: never the system bus and
// never one that GLib would launch by itself. Used by the monitor link and the
// stand-in monitor.

#include <gio/gio.h>

#include <memory>
#include <optional>
#include <string>

namespace vorn {

struct BusConnectionCloser {
    void operator()(GDBusConnection* connection) const;
};

// A connection of our own, not GLib's shared one, so the bus going away never ends the process.
using BusConnection = std::unique_ptr<GDBusConnection, BusConnectionCloser>;

// DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when that socket exists.
std::optional<std::string> SessionBusAddress();

// Connects and says hello to the bus; empty, with the reason in `whyNot`, when it cannot.
BusConnection OpenSessionBus(std::string* whyNot = nullptr);

}  // namespace vorn
