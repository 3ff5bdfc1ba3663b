#pragma once
// The end of the desktop session, or a service manager's stop, reaching the window. One
// implementation file per toolkit; CMake picks it.
//
// Linux: SIGTERM (a logout, a service manager), SIGHUP (the terminal gone) and SIGINT
// (Ctrl+C) end the program at once by default, and the edits with it; here each runs
// `end` on the window's thread instead, once every dialog still open has been cancelled.
// Windows: the end of the session closes the window as a close that cannot be refused,
// which saves; there is nothing more to watch.

#include <functional>

namespace vorn::ui {

void WatchSessionEnd(std::function<void()> end);

}  // namespace vorn::ui
