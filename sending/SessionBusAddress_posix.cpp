/*
 * Works out the session bus address from the environment and the file system, without connecting.
 * A DBUS_SESSION_BUS_ADDRESS that is set and not empty wins and is returned unchanged; otherwise
 * the socket's path goes through EscapeBusAddressValue and behind "unix:path=".
 */
#include "SessionBusAddress.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace vorn {

namespace {

// A value as a bus address carries it: bytes other than letters, digits and -_/\.* become %xx.
std::string EscapeBusAddressValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : value) {
        // Unsigned first: where char is signed, a byte from 0x80 up would be negative and index
        // kHex before its start.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= 'a' && byte <= 'z') ||
                           std::string_view("-_/\\.*").find(c) != std::string_view::npos;
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            // High half first: a space, 0x20, becomes %20.
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace

std::optional<std::string> SessionBusAddress() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return std::string(address);
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir || !*runtimeDir) return std::nullopt;
    const std::filesystem::path socket = std::filesystem::path(runtimeDir) / "bus";
    std::error_code error;
    // With the error argument a missing path gives false here and no exception.
    if (!std::filesystem::is_socket(socket, error)) return std::nullopt;
    return "unix:path=" + EscapeBusAddressValue(socket.native());
}

}  // namespace vorn
