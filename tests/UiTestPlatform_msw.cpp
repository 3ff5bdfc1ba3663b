#include "UiTestPlatform.h"

#include <windows.h>

namespace vorn::test {

// The locale is the system's: the test command starts Wine in a Russian one, so that
// the ANSI code page is 1251.
void PrepareTestEnvironment() {}

bool HasDisplay() { return true; }

// The monitor is a window of this desktop.
const char* MissingMonitorReason() { return nullptr; }

const bool kStripAsLaidOut = true;

// Where the system has the face (a fresh Wine has not).
std::string ExpectedStripFace() {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy(wanted.lfFaceName, L"MS Sans Serif");
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found ? "MS Sans Serif" : "";
}

// The caption's and the task switcher's.
std::vector<int> ExpectedIconSides() { return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXICON)}; }

// Code page 1251.
const std::string kCyrillicValueBytes = "\xcf\xf0\xe8\xe2\xe5\xf2";

// The short date of Russian (Russia).
const char* const kPickedLeapDay = "29.02.2024";

}  // namespace vorn::test
