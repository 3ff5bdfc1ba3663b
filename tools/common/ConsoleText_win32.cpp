// On Windows a console shows bytes in its own code page (866 on a Russian machine), so
// text goes to it as UTF-16 through the wide console API; a file or a pipe gets UTF-8
// with the CRLF line ends that the C runtime's text mode gave before.

#include "ConsoleText.h"

#include <windows.h>

#include <iostream>

namespace vorn::tools {

namespace {

class StandardHandle final : public TextDevice {
public:
    explicit StandardHandle(DWORD which) : handle_(GetStdHandle(which)) {
        DWORD mode = 0;
        console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
    }

    bool IsConsole() const override { return console_; }

    bool WriteCharacters(std::u16string_view text) override {
        while (!text.empty()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
            if (!WriteConsoleW(handle_, text.data(), chunk, &written, nullptr) || written == 0) return false;
            text.remove_prefix(written);
        }
        return true;
    }

    bool WriteBytes(std::string_view bytes) override {
        std::string withCrLf;
        withCrLf.reserve(bytes.size() + bytes.size() / 32);
        for (const char c : bytes) {
            if (c == '\n') withCrLf += '\r';
            withCrLf += c;
        }
        std::string_view rest = withCrLf;
        while (!rest.empty()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1 << 20));
            if (!WriteFile(handle_, rest.data(), chunk, &written, nullptr) || written == 0) return false;
            rest.remove_prefix(written);
        }
        return true;
    }

private:
    HANDLE handle_;
    bool console_ = false;
};

// Puts the streams back, flushed, before the buffers go: the runtime flushes std::cout
// once more after every static object has been destroyed.
struct StandardStreams {
    TextDeviceBuffer out{std::make_unique<StandardHandle>(STD_OUTPUT_HANDLE)};
    TextDeviceBuffer err{std::make_unique<StandardHandle>(STD_ERROR_HANDLE)};
    std::streambuf* oldOut = std::cout.rdbuf(&out);
    std::streambuf* oldErr = std::cerr.rdbuf(&err);
    ~StandardStreams() {
        std::cout.flush();
        std::cerr.flush();
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
    }
};

}  // namespace

void UseConsoleText() { static StandardStreams streams; }

bool StandardErrorIsTerminal() { return StandardHandle(STD_ERROR_HANDLE).IsConsole(); }

std::string ReadStandardInput() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

}  // namespace vorn::tools
