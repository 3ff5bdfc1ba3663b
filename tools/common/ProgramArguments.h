#pragma once
// A tool's command line as UTF-8, whatever the system's code page, and the paths it names.
// One implementation file per platform; CMake picks it.

#include <filesystem>
#include <string>
#include <vector>

namespace vorn::tools {

// The arguments after the program's name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The file or folder an argument names.
std::filesystem::path PathFromArgument(const std::string& utf8);

}  // namespace vorn::tools
