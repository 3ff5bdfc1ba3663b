#pragma once
// Reading back what the stand-in monitor printed, on any platform.

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorn::test {

// The printed blocks: each heading line under "heading", then its key=value lines.
inline std::vector<std::map<std::string, std::string>> MonitorBlocks(const std::string& output) {
    std::vector<std::map<std::string, std::string>> blocks;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("--- ")) {
            blocks.push_back({{"heading", line}});
        } else if (const auto equals = line.find('='); !blocks.empty() && equals != std::string::npos) {
            blocks.back()[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return blocks;
}

}  // namespace vorn::test
