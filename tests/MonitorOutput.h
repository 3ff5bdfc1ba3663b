#pragma once
// What the stand-in monitor started by a test prints: its output and its complaints, each
// to a file of its own, and the blocks of its report.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MonitorBlocks.h"
#include "TempFolder.h"

namespace vorn::test {

class MonitorOutput {
public:
    // The output goes to `outputFile`, the complaints to `outputFile` + ".err".
    explicit MonitorOutput(const std::filesystem::path& outputFile)
        : output_(std::filesystem::absolute(outputFile)), errors_(output_.string() + ".err") {}

    // As it is now: whole only once the monitor has ended, or for what it printed
    // before the answers a test has had (OutputOfLines).
    std::string Output() const { return ReadFile(output_); }
    std::string Errors() const { return ReadFile(errors_); }
    std::vector<std::map<std::string, std::string>> Blocks() const { return MonitorBlocks(Output()); }

    // The output once it holds `lines` whole lines (one per notification with --json).
    // The monitor prints a record after it has answered, so an answer says nothing of the
    // print: a reader of a monitor that goes on running waits for it, up to a deadline.
    std::string OutputOfLines(std::size_t lines) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            std::string output = Output();
            if (static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n')) >= lines) return output;
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the monitor printed no " + std::to_string(lines) +
                                         " lines in time: " + output);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

protected:
    std::filesystem::path output_;
    std::filesystem::path errors_;
};

}  // namespace vorn::test
