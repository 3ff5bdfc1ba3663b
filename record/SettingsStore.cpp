#include "SettingsStore.h"

#include "ValueEncoding.h"
#include "VornError.h"

namespace vorn {

namespace {
constexpr std::string_view kWriteErrorFormat = "Unable to write to %s";
}

SettingsStore::SettingsStore(std::string fileName, std::unique_ptr<ProfileFile> file)
    : fileName_(std::move(fileName)), file_(std::move(file)) {}

SettingsStore::~SettingsStore() { Release(); }

std::string SettingsStore::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) {
    if (!file_) return std::string(defaultValue);
    const auto raw = file_->Read(section, key);
    return raw ? DecodeValue(*raw) : std::string(defaultValue);
}

VornError SettingsStore::WriteError() const {
    const std::size_t at = kWriteErrorFormat.find("%s");
    return VornError(std::string(kWriteErrorFormat.substr(0, at)) + fileName_ +
                     std::string(kWriteErrorFormat.substr(at + 2)));
}

bool SettingsStore::Storable(std::string_view value) const {
    if (!file_) return false;
    const std::size_t longest = file_->LongestValue();
    return longest == std::string::npos || EncodeValue(value).size() <= longest;
}

void SettingsStore::CheckStorable(std::string_view value) const {
    if (!Storable(value)) throw WriteError();
}

void SettingsStore::WriteString(std::string_view section, std::string_view key, std::string_view value, OnDisk onDisk) {
    if (!file_ || !file_->Write(section, key, EncodeValue(value), onDisk)) throw WriteError();
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void SettingsStore::Release() {
    if (!file_) return;
    file_->Flush();
    file_.reset();
}

SettingsStore OpenSettingsStore(const std::string& fileName) {
    return SettingsStore(fileName, OpenProfileFile(fileName));
}

}  // namespace vorn
