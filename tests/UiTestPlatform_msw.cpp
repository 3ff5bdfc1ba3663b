#include "UiTestPlatform.h"

#include <windows.h>
#include <wx/fontenum.h>
#include <wx/window.h>

namespace vorn::test {

// The locale is the system's: the test command starts Wine in a Russian one, so that
// the ANSI code page is 1251.
void PrepareTestEnvironment() {}

bool HasDisplay() { return true; }

bool HasWindowManager() { return true; }

// The monitor is a window of this desktop.
const char* MissingMonitorReason() { return nullptr; }

const bool kStripAsLaidOut = true;

// Where the system has the face (a fresh Wine has not), asked of the toolkit's own list
// of faces rather than the way the window asks.
std::string ExpectedStripFace() {
    return wxFontEnumerator::IsValidFacename(wxS("MS Sans Serif")) ? "MS Sans Serif" : "";
}

// The caption's and the task switcher's.
std::vector<int> ExpectedIconSides() { return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXICON)}; }

// Code page 1251.
const std::string kCyrillicValueBytes = "\xcf\xf0\xe8\xe2\xe5\xf2";

// The short date of Russian (Russia).
const char* const kPickedLeapDay = "29.02.2024";

// The multi-line dialog's line breaks: CRLF, as a Windows edit box writes them.
const char* const kDialogLineBreak = "\r\n";

// The screen's dots per inch, which this run set in Wine's registry.
double ExpectedLayoutScale() {
    const HDC screen = GetDC(nullptr);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dotsPerInch / 96.0;
}

// As the system ends a logoff: the question first, then the end itself.
void EndTheSession(wxWindow& form) {
    const auto window = static_cast<HWND>(form.GetHandle());
    if (SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF))
        SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
}

const bool kSessionEndAsksNoOne = false;

}  // namespace vorn::test
