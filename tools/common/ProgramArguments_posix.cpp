// On Linux the arguments are the bytes the caller gave (UTF-8), and so are paths.

#include "ProgramArguments.h"

namespace vorn::tools {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::filesystem::path PathFromArgument(const std::string& utf8) { return utf8; }

}  // namespace vorn::tools
