#pragma once
// A GDBus connection to the user's session bus for the link's tests' second peer, at the address
// the tool uses too: never the system bus and never one that GLib would launch by itself.

#include <gio/gio.h>

#include <memory>
#include <string>

#include "SessionBusAddress.h"

namespace vorn {

struct BusConnectionCloser {
    void operator()(GDBusConnection* connection) const;
};

// A connection of our own, not GLib's shared one, so the bus going away never ends the process.
using BusConnection = std::unique_ptr<GDBusConnection, BusConnectionCloser>;

// Connects and says hello to the bus; empty, with the reason in `whyNot`, when it cannot.
BusConnection OpenSessionBus(std::string* whyNot = nullptr);

}  // namespace vorn
