#pragma once
// A connection of our own to the user's session bus with sd-bus (Linux only): the monitor
// link's and the stand-in monitor's. Not sd-bus's shared default bus, and a bus that goes
// away ends only the calls under way, never the process.

#include <systemd/sd-bus.h>

#include <memory>
#include <string>

namespace vorn {

struct PrivateBusCloser {
    // Flushing first lets an answer queued just before the end still reach its caller.
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using PrivateBus = std::unique_ptr<sd_bus, PrivateBusCloser>;

// Connected at SessionBusAddress(); empty, with the reason in `whyNot`, when it cannot be.
PrivateBus OpenPrivateBus(std::string* whyNot = nullptr);

}  // namespace vorn
