#pragma once
// Standard output and error as a person or a script reads them. The tools' texts are
// UTF-8: a console is given them as characters, whatever its code page; a file or a pipe
// gets the UTF-8 bytes.

#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace vorn::tools {

// Where one standard stream goes. One implementation file per platform; CMake picks it.
class TextDevice {
public:
    virtual ~TextDevice() = default;
    virtual bool IsConsole() const = 0;
    // Each false when not all of it was written.
    virtual bool WriteCharacters(std::u16string_view text) = 0;  // to a console
    virtual bool WriteBytes(std::string_view bytes) = 0;         // to a file or a pipe
};

// Passes what is written on to a device at each flush (std::flush, std::endl, and every
// write to the unit-buffered std::cerr). A UTF-8 sequence cut by a flush waits for its
// end; to a console a byte that is no UTF-8 goes as U+FFFD. What the device could not
// take whole fails the flush, so the stream says so.
class TextDeviceBuffer final : public std::streambuf {
public:
    explicit TextDeviceBuffer(std::unique_ptr<TextDevice> device);
    ~TextDeviceBuffer() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    std::unique_ptr<TextDevice> device_;
    std::string pending_;
};

// Points std::cout and std::cerr through such buffers where the platform needs it (on
// Windows); elsewhere they stay as they are. Call once, first thing in main.
void UseConsoleText();

// Whether standard error is a terminal (a console on Windows), where a line may be kept
// up to date; never a file or a pipe.
bool StandardErrorIsTerminal();

// Standard input whole, byte for byte.
std::string ReadStandardInput();

}  // namespace vorn::tools
