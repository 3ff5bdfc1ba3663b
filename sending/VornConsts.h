#pragma once
// Constants shared with the monitor program.

#include <cstdint>

namespace vorn {

// The platform's first private window message; Windows' own WM_USER has this value.
inline constexpr std::uint32_t kWmUser = 0x0400;

// Tells the monitor that a record is waiting in the settings file.
inline constexpr std::uint32_t WM_MESSAGEINFO = kWmUser + 2;

// The class name of the monitor's main window.
inline constexpr const char* kMonitorWindowClass = "TFSkaldor";

}  // namespace vorn
