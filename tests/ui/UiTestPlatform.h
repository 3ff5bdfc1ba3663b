#pragma once
// What the window's tests expect of each toolkit where the two differ. One
// implementation file per toolkit; CMake picks it.

#include <wx/gdicmn.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class wxTopLevelWindow;
class wxWindow;

namespace vorn::test {

// The process's surroundings for the tests, set before the toolkit starts.
void PrepareTestEnvironment();

// Whether there is a screen for the window; without one the window's tests skip.
bool HasDisplay();

// Whether a window manager runs (on Windows, the system is one): only then does a click
// on another window take the focus from this one.
bool HasWindowManager();

// Where the screen shows the window's inside, the window manager's frame left out: on X
// its own X window, asked of X (under Wine too, where the toolkit knows only its own
// idea of it); on Windows its box.
wxRect BoxOnScreen(wxTopLevelWindow& window);

// A point on the frame's bottom right corner, where a drag sizes the window; none where
// no window manager frames it.
std::optional<wxPoint> FrameCorner(wxTopLevelWindow& window);

// A drag with the left button, by the screen's own input, which the window manager sees
// (real X events under Wine too).
void DragOnScreen(wxPoint from, wxPoint to);

// An arrow key (WXK_UP or WXK_DOWN) pressed and let go `times` times as a held key's
// repeat sends it: into the system's input at once, nothing waited for between.
void PressKeyRepeatedly(int keyCode, int times);

// Why the stand-in monitor cannot be reached from here, or nullptr when it can.
const char* MissingMonitorReason();

// The strip's controls keep the form's boxes exactly; otherwise the toolkit may move
// and grow those it cannot show whole there.
extern const bool kStripAsLaidOut;

// The face the strip's font must have here; empty for the toolkit's own.
std::string ExpectedStripFace();

// The sides of the icons the window carries itself, smallest first; none where the
// desktop gives the window its icon.
std::vector<int> ExpectedIconSides();

// "Привет" as the settings file holds it.
extern const std::string kCyrillicValueBytes;

// 2024-02-29 as a date row writes a picked day in the tests' locale.
extern const char* const kPickedLeapDay;

// The line break of the multi-line row's dialog.
extern const char* const kDialogLineBreak;

// Ends the desktop session as the system tells the window: SIGTERM on Linux (a logout,
// a service manager), WM_QUERYENDSESSION and WM_ENDSESSION on Windows.
void EndTheSession(wxWindow& form);

// Whether a save refused at the session's end can only be told on standard error (Linux);
// on Windows the window is asked to close first, and asks the user as at any close.
extern const bool kSessionEndAsksNoOne;

// The longest a window test may take here before it is failed as hung: above the slowest
// one seen (75 s under Wine, with megabytes in a row), below the test command's time-out.
extern const std::chrono::seconds kTestDeadline;

// How much this run's screen scales the form's 96-DPI layout, as the run set it up.
double ExpectedLayoutScale();

}  // namespace vorn::test
