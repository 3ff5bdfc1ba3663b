// Windows: the end of the session comes as the window's close (WM_ENDSESSION), not as a
// signal.

#include "SessionEnd.h"

namespace vorn::ui {

void WatchSessionEnd(std::function<void()>) {}

}  // namespace vorn::ui
