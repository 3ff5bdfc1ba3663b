#pragma once
// Where the user's session bus is: an explicit address, never the system bus and never
// one that a library would launch by itself. The monitor link and the stand-in monitor
// both connect there.

#include <optional>
#include <string>

namespace vorn {

// DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when that socket exists.
std::optional<std::string> SessionBusAddress();

}  // namespace vorn
