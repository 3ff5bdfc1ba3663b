/*
 * Carries the settings of one load or save between the callers and the platform's profile file.
 * Values pass through the encoding on the way out and are decoded on the way in, so callers see
 * only the original bytes. A refused write comes back from the profile file as a returned failure
 * and is turned here into a thrown error that names the file. Once the profile file is released,
 * reads find nothing and writes throw.
 */
#include "SettingsStore.h"

#include <filesystem>

#include "FileWriteError.h"
#include "ValueEncoding.h"

namespace vorn {

namespace {
constexpr std::string_view kWriteErrorFormat = "Unable to write to %s";
}

SettingsStore::SettingsStore(std::string fileName, std::unique_ptr<ProfileFile> file)
    : fileName_(std::move(fileName)), file_(std::move(file)) {}

SettingsStore::~SettingsStore() { Release(); }

// The default comes back exactly as given: only a stored value is decoded.
std::string SettingsStore::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = Read(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::optional<std::string> SettingsStore::Read(std::string_view section, std::string_view key) {
    if (!file_) return std::nullopt;
    auto raw = file_->Read(section, key);
    if (!raw) return std::nullopt;
    return DecodeValueInPlace(std::move(*raw));
}

// The file's full path, for the tester to find it; the name as given where the working
// folder itself is gone.
std::string SettingsStore::FullPath() const {
    std::error_code unknown;
    const std::filesystem::path whole = std::filesystem::absolute(fileName_, unknown);
    if (unknown) return fileName_;
    const std::u8string text = whole.lexically_normal().u8string();
    return std::string(text.begin(), text.end());
}

FileWriteError SettingsStore::WriteError(WriteFailure failure) const {
    // The name is spliced in where the two characters of "%s" stand, not formatted, so a percent
    // sign in it stays as it is.
    const std::size_t at = kWriteErrorFormat.find("%s");
    return FileWriteError(
        std::string(kWriteErrorFormat.substr(0, at)) + fileName_ + std::string(kWriteErrorFormat.substr(at + 2)),
        std::move(failure), FullPath());
}

bool SettingsStore::Storable(std::string_view value) const {
    if (!file_) return false;
    const std::size_t longest = file_->LongestValue();
    // The limit applies to the encoded form: ten bytes ending in a blank take fourteen once the
    // two pairs of quotes are added.
    return longest == std::string::npos || EncodeValue(value).size() <= longest;
}

void SettingsStore::CheckStorable(std::string_view value) const {
    if (!file_) throw WriteError({});
    if (!Storable(value)) throw WriteError({WriteReason::ValueTooLong, {}});
}

void SettingsStore::WriteString(std::string_view section, std::string_view key, std::string_view value, OnDisk onDisk) {
    if (!file_) throw WriteError({});
    if (std::optional<WriteFailure> failure = file_->Write(section, key, EncodeValue(value), onDisk))
        throw WriteError(std::move(*failure));
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

// Flushing comes before the reset, as the pending writes need the file object. The null pointer
// left behind makes a second call, or the destructor of a moved-from store, do nothing.
void SettingsStore::Release() {
    if (!file_) return;
    file_->Flush();
    file_.reset();
}

SettingsStore OpenSettingsStore(const std::string& fileName) {
    return SettingsStore(fileName, OpenProfileFile(fileName));
}

}  // namespace vorn
