#pragma once
// How the monitor is reached on the user's session bus, where there are no windows:
// the bus name stands for the window class, the name owner's process id for the window
// handle, and a method call for the window message. Any peer can implement it.

namespace vorn {

inline constexpr const char* kMonitorBusName = "vorn.TFSkaldor";  // "vorn." + the window class
inline constexpr const char* kMonitorObjectPath = "/vorn/TFSkaldor";
inline constexpr const char* kMonitorInterface = "vorn.Window";
inline constexpr const char* kMonitorMethod = "SendMessage";
inline constexpr const char* kMonitorMethodArgs = "(uui)";  // message, wParam, lParam
inline constexpr const char* kMonitorMethodReply = "(i)";   // result
// The same as bus signatures, as a message's body carries them.
inline constexpr const char* kMonitorMethodInSignature = "uui";
inline constexpr const char* kMonitorMethodOutSignature = "i";

// The same interface as introspection data, for the peers that serve it.
inline constexpr const char* kMonitorInterfaceXml =
    "<node><interface name='vorn.Window'><method name='SendMessage'>"
    "<arg type='u' name='message' direction='in'/><arg type='u' name='wParam' direction='in'/>"
    "<arg type='i' name='lParam' direction='in'/><arg type='i' name='result' direction='out'/>"
    "</method></interface></node>";

}  // namespace vorn
