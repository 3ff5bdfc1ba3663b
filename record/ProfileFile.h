#pragma once
// What one platform gives the settings store: raw reads and writes of one INI file.
// One implementation file per platform; CMake picks it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "WriteFailure.h"

namespace vorn {

// When a write reaches the disk. Every write of a save but the last waits for the Flush
// that ends the store; the save's last write is put on disk as it is made, so that after
// a power cut the file is the old one or the new one, never an empty one.
enum class OnDisk { AtFlush, Now };

class ProfileFile {
public:
    virtual ~ProfileFile() = default;
    // The raw value (trimmed, outer quotes removed), or nothing when the file,
    // section or key is missing or the file cannot be read.
    virtual std::optional<std::string> Read(std::string_view section, std::string_view key) = 0;
    // Nothing once written; why not, where the platform refuses the write. The value holds
    // no line break.
    virtual std::optional<WriteFailure> Write(std::string_view section, std::string_view key, std::string_view value,
                                              OnDisk onDisk) = 0;
    // Asks for what was written and is not on disk yet to be put there; failures are not reported.
    virtual void Flush() = 0;
    // The longest value, in bytes as written, that the platform stores and reads back whole.
    virtual std::size_t LongestValue() const { return std::string::npos; }
};

// The settings file's name as this platform spells "VornSender.ini in the working folder".
std::string DefaultSettingsFileName();

std::unique_ptr<ProfileFile> OpenProfileFile(const std::string& fileName);

}  // namespace vorn
