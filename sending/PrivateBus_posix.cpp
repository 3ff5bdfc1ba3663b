/*
 * Opens the connection step by step; the first step to fail skips the rest and gives the reason.
 */
#include "PrivateBus.h"

#include <cstring>

#include "SessionBusAddress.h"

namespace vorn {

PrivateBus OpenPrivateBus(std::string* whyNot) {
    const auto fail = [&](const std::string& reason) {
        if (whyNot) *whyNot = reason;
        return PrivateBus();
    };
    const std::optional<std::string> address = SessionBusAddress();
    if (!address)
        return fail("no session bus: DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus is not there");
    sd_bus* raw = nullptr;
    if (const int r = sd_bus_new(&raw); r < 0)
        return fail(std::string("cannot reach the session bus: ") + std::strerror(-r));
    // Owned from here on, so the failure return below releases it too.
    PrivateBus bus(raw);
    int r = sd_bus_set_address(raw, address->c_str());
    if (r >= 0) r = sd_bus_set_bus_client(raw, 1);
    if (r >= 0) r = sd_bus_set_exit_on_disconnect(raw, 0);
    // Returns before the bus has answered the greeting, so success here does not yet mean a ready
    // connection.
    if (r >= 0) r = sd_bus_start(raw);
    if (r < 0) return fail("cannot reach the session bus at " + *address + ": " + std::strerror(-r));
    return bus;
}

}  // namespace vorn
