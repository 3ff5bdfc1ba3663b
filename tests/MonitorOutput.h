#pragma once
// What the stand-in monitor started by a test prints: its output and its complaints, each
// to a file of its own, and the blocks of its report.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "MonitorBlocks.h"
#include "TempFolder.h"

namespace vorn::test {

class MonitorOutput {
public:
    // The output goes to `outputFile`, the complaints to `outputFile` + ".err".
    explicit MonitorOutput(const std::filesystem::path& outputFile)
        : output_(std::filesystem::absolute(outputFile)), errors_(output_.string() + ".err") {}

    std::string Output() const { return ReadFile(output_); }
    std::string Errors() const { return ReadFile(errors_); }
    std::vector<std::map<std::string, std::string>> Blocks() const { return MonitorBlocks(Output()); }

protected:
    std::filesystem::path output_;
    std::filesystem::path errors_;
};

}  // namespace vorn::test
