// A terminal on Linux takes UTF-8 as it is: the standard streams stay as they are.

#include "ConsoleText.h"

namespace vorn::tools {

void UseConsoleText() {}

}  // namespace vorn::tools
