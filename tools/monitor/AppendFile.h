#pragma once
// The file the monitor records into: read whole once, then written only at its end, each
// write whole and on disk before it returns, so that the answer that follows it never
// comes before the row. One implementation file per platform; CMake picks it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vorn::monitor {

class AppendFile {
public:
    virtual ~AppendFile() = default;
    // What the file held when it was opened.
    virtual const std::string& Before() const = 0;
    // Cuts the file to its first `size` bytes (a row that a killed monitor left half written).
    virtual void CutTo(std::uint64_t size) = 0;
    // Throws VornError with the system's reason.
    virtual void Append(std::string_view bytes) = 0;
};

// Opens `utf8Name`, made where it is missing; throws VornError with the system's reason.
std::unique_ptr<AppendFile> OpenAppendFile(const std::string& utf8Name);

}  // namespace vorn::monitor
