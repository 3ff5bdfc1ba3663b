// The settings file on Windows: the system's profile functions.

#include "ProfileFile.h"

#include <windows.h>

#include <array>
#include <vector>

namespace vorn {

namespace {

// What the profile functions give in place of a missing key. Two different ones tell a
// missing key from a value that happens to equal one of them: no value equals both.
constexpr std::array<const char*, 2> kMissingMarks = {"\x01vorn-missing-1\x01", "\x01vorn-missing-2\x01"};

// A value is read into a buffer of the tool's own size first, and read again into a
// larger one for as long as it fills the buffer, so a long value comes back whole.
constexpr DWORD kFirstBufferSize = 2048;

// The profile functions keep a value whole up to 32,767 characters with its terminating
// NUL (the section limit of older Windows); a longer one is stored cut or as "?" while
// the write still reports success.
constexpr std::size_t kLongestProfileValue = 32766;

class WindowsProfileFile final : public ProfileFile {
public:
    explicit WindowsProfileFile(std::string fileName) : fileName_(std::move(fileName)) {}

    std::optional<std::string> Read(std::string_view section, std::string_view key) override {
        const std::string sectionZ(section), keyZ(key);
        for (const char* mark : kMissingMarks) {
            std::string value = ReadWhole(sectionZ, keyZ, mark);
            if (value != mark) return value;
        }
        return std::nullopt;
    }

    // The profile functions decide when a write reaches the disk; Flush asks them to write it out.
    std::optional<WriteFailure> Write(std::string_view section, std::string_view key, std::string_view value,
                                      OnDisk) override {
        if (value.size() > kLongestProfileValue) return WriteFailure{WriteReason::ValueTooLong, {}};
        if (WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                       std::string(value).c_str(), fileName_.c_str()) != FALSE)
            return std::nullopt;
        const DWORD error = GetLastError();
        // A file with the read-only attribute is refused as any file the user may not write.
        const DWORD attributes = GetFileAttributesA(fileName_.c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return WriteFailure{WriteReason::ReadOnlyFile, {}};
        return SystemWriteFailure(static_cast<int>(error));
    }

    void Flush() override { WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName_.c_str()); }

    std::size_t LongestValue() const override { return kLongestProfileValue; }

private:
    std::string ReadWhole(const std::string& section, const std::string& key, const char* fallback) const {
        std::vector<char> buffer(kFirstBufferSize);
        for (;;) {
            const DWORD size = static_cast<DWORD>(buffer.size());
            const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback, buffer.data(), size,
                                                     fileName_.c_str());
            if (n < size - 1) return std::string(buffer.data(), n);
            buffer.resize(buffer.size() * 2);  // cut to size - 1: maybe longer
        }
    }

    std::string fileName_;
};

}  // namespace

std::string DefaultSettingsFileName() { return ".\\VornSender.ini"; }

std::unique_ptr<ProfileFile> OpenProfileFile(const std::string& fileName) {
    return std::make_unique<WindowsProfileFile>(fileName);
}

}  // namespace vorn
