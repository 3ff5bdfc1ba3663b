// The program itself, as a user or a service manager starts and stops it on Linux.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "MainWindowFixture.h"
#include "SettingsKeys.h"
#include "SpawnProgram.h"
#include "StoreExpectations.h"

// X's headers last: their macros (None, Status) would rename the test library's names.
#include <gdk/gdkx.h>

namespace vorn::test {
namespace {

using namespace std::chrono_literals;

// Whether a window of that title stands on the screen, asked of X.
bool WindowOnScreen(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool found = title == name;
        XFree(name);
        if (found) return true;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = WindowOnScreen(display, children[i], title);
    if (children) XFree(children);
    return found;
}

// The process's CPU time so far, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    // The command's name is in parentheses and holds no blank here.
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);
    return ticks;
}

bool Within(std::chrono::seconds limit, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// SIGTERM (a logout, a service manager's stop) ends a window that waits for nothing, its
// record saved: the end comes from outside the toolkit's events, and nothing else wakes it.
TEST_F(MainWindowTest, SignalEndsTheIdleProgramHavingSaved) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const pid_t program = SpawnProgram({VORN_WINDOW_PATH}, "program.out", "program.err");
    // A window listed may be gone by the time it is asked about (another test's, a window
    // manager's frame): X's error for it is no failure here, that window is just not the one.
    const auto windowShown = [&] {
        gdk_x11_display_error_trap_push(gdk_display_get_default());
        const bool shown = WindowOnScreen(display, DefaultRootWindow(display), "Vorn Sender");
        gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
        return shown;
    };
    ASSERT_TRUE(Within(30s, windowShown)) << "the window did not show";
    // Waiting for nothing: no CPU spent for half a second, past the first show's load and paints.
    long ticks = CpuTicks(program);
    auto still = std::chrono::steady_clock::now();
    ASSERT_TRUE(Within(30s, [&] {
        const long now = CpuTicks(program);
        if (now != ticks) ticks = now, still = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - still >= 500ms;
    }));
    ::kill(program, SIGTERM);
    int status = 0;
    const bool ended = Within(10s, [&] { return ::waitpid(program, &status, WNOHANG) == program; });
    if (!ended) {
        ::kill(program, SIGKILL);
        ::waitpid(program, &status, 0);
    }
    ASSERT_TRUE(ended) << "still running 10 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0") << "not saved";
}

}  // namespace
}  // namespace vorn::test
