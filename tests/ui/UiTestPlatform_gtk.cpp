#include "UiTestPlatform.h"

// Before X's headers, whose macros clash with the test framework's names.
#include "UiTestSupport.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace vorn::test {

// The same date form wherever the tests run; a GTK critical (a control given less room
// than it needs, say) ends the test; no accessibility bus to look for.
void PrepareTestEnvironment() {
    setenv("LC_ALL", "C", 1);
    setenv("G_DEBUG", "fatal-criticals", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
}

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

// One that says so on the root window, as every EWMH window manager does.
bool HasWindowManager() {
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen || !GDK_IS_X11_SCREEN(screen)) return true;
    return std::string(gdk_x11_screen_get_window_manager_name(screen)) != "unknown";
}

namespace {

GdkWindow* XWindowOf(wxTopLevelWindow& window) {
    return gtk_widget_get_window(static_cast<GtkWidget*>(window.GetHandle()));
}

}  // namespace

wxRect BoxOnScreen(wxTopLevelWindow& window) {
    GdkWindow* x = XWindowOf(window);
    int left = 0;
    int top = 0;
    gdk_window_get_origin(x, &left, &top);
    return wxRect(left, top, gdk_window_get_width(x), gdk_window_get_height(x));
}

std::optional<wxPoint> FrameCorner(wxTopLevelWindow& window) {
    if (!HasWindowManager()) return std::nullopt;
    GdkRectangle frame;
    gdk_window_get_frame_extents(XWindowOf(window), &frame);
    return wxPoint(frame.x + frame.width - 2, frame.y + frame.height - 2);
}

// XTest's events, which the window manager sees as the mouse's.
void DragOnScreen(wxPoint from, wxPoint to) { DragWithSimulatedMouse(from, to); }

void PressKeyRepeatedly(int keyCode, int times) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const KeyCode key = XKeysymToKeycode(display, keyCode == WXK_UP ? XK_Up : XK_Down);
    for (int i = 0; i < times; ++i) {
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
    }
    XFlush(display);
}

const char* MissingMonitorReason() {
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") ? nullptr : "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
}

const bool kStripAsLaidOut = false;

std::string ExpectedStripFace() { return {}; }

// The record is UTF-8.
const std::string kCyrillicValueBytes = "Привет";

// The desktop entry's icon is the window's.
std::vector<int> ExpectedIconSides() { return {}; }

// Without a user locale (LC_ALL=C), the fixed form.
const char* const kPickedLeapDay = "2024-02-29";

// The multi-line dialog's line breaks: LF.
const char* const kDialogLineBreak = "\n";

const std::chrono::seconds kTestDeadline{90};

// The text scale this run asked GTK for.
double ExpectedLayoutScale() {
    const char* scale = std::getenv("GDK_DPI_SCALE");
    return scale && *scale ? std::strtod(scale, nullptr) : 1.0;
}

// The signal reaches this process; the window's watch takes it in the main loop.
void EndTheSession(wxWindow&) { std::raise(SIGTERM); }

const bool kSessionEndAsksNoOne = true;

}  // namespace vorn::test
