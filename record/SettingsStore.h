#pragma once
// The store through which a load or a save reaches the settings file. It lives for
// one load or one save and is released when that ends, also by an error.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FileWriteError.h"
#include "ProfileFile.h"

namespace vorn {

class SettingsStore {
public:
    SettingsStore(std::string fileName, std::unique_ptr<ProfileFile> file);
    SettingsStore(SettingsStore&&) noexcept = default;
    SettingsStore& operator=(SettingsStore&&) noexcept = default;
    ~SettingsStore();

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue);
    // The stored value, or nothing where the file, the section or the key is missing.
    std::optional<std::string> Read(std::string_view section, std::string_view key);
    // Throws FileWriteError("Unable to write to <file name>", why, the full path) when the
    // platform refuses.
    // OnDisk::Now for the last write of a save: it is put on disk before it replaces the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value,
                     OnDisk onDisk = OnDisk::AtFlush);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    // Throws what WriteString would when the platform cannot store the value whole, so a
    // save can refuse before it writes anything.
    void CheckStorable(std::string_view value) const;
    // Whether the platform can store the value whole.
    bool Storable(std::string_view value) const;
    // Ends the store: the writes that waited for it (OnDisk::AtFlush) reach the disk and a
    // save's leftover temporary files go; later calls do nothing.
    void Release();

private:
    std::string FullPath() const;
    FileWriteError WriteError(WriteFailure failure) const;

    std::string fileName_;
    std::unique_ptr<ProfileFile> file_;
};

using StoreOpener = std::function<SettingsStore()>;

// A store on the platform's settings file (or another file, for the stand-in monitor and tests).
SettingsStore OpenSettingsStore(const std::string& fileName = DefaultSettingsFileName());

}  // namespace vorn
