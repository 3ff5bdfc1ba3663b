// A terminal on Linux takes UTF-8 as it is: the standard streams stay as they are.

#include "ConsoleText.h"

#include <unistd.h>

#include <iostream>
#include <iterator>

namespace vorn::tools {

void UseConsoleText() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::string ReadStandardInput() {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

}  // namespace vorn::tools
