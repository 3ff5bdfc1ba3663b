#include "ToolkitStart.h"

namespace vorn::ui {

// Windows' toolkit loads nothing at start that the window could do without.
void PrepareToolkit() {}

}  // namespace vorn::ui
