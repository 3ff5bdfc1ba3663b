#include "ToolkitStart.h"

#include <cstdlib>

namespace vorn::ui {

// At start GDK loads the system's OpenGL driver to choose among the display's visuals;
// on a 2-core machine that is a third of the time to the first paint. The window draws
// with Cairo alone and looks the same without it. A value the user has set is kept.
void PrepareToolkit() { ::setenv("GDK_GL", "disable", 0); }

}  // namespace vorn::ui
