#include "UiTestPlatform.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wx/fontenum.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "UiTestSupport.h"

namespace vorn::test {

// The locale is the system's: the test command starts Wine in a Russian one, so that
// the ANSI code page is 1251.
void PrepareTestEnvironment() {}

bool HasDisplay() { return true; }

bool HasWindowManager() { return true; }

namespace {

// Under Wine with an X window manager (scripts/with-window-manager says so): the frame and
// the window's real size are X's, which the Windows side cannot see.
bool UnderXWindowManager() { return std::getenv("VORN_WINDOW_MANAGER") != nullptr; }

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Runs a shell command on the X side (Wine starts Unix programs) and gives what it wrote;
// the window's events go on meanwhile. Wine gives no handle of a Unix process, so the end
// is seen as the output's file coming, moved into place whole.
std::string RunOnX(const std::string& command) {
    // Wine's process numbers repeat from prefix to prefix: the time and a count make it this run's own.
    static int runs = 0;
    const std::string output = "/tmp/vorn-ui-tests-x-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(GetTickCount64()) + "-" + std::to_string(++runs);
    std::string line = "Z:\\bin\\sh -c \"" + command + " >" + output + ".part; mv " + output + ".part " + output + "\"";
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
        ADD_FAILURE() << "could not start: " << command;
        return {};
    }
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    std::string path = "Z:" + output;
    for (char& c : path)
        if (c == '/') c = '\\';
    EXPECT_TRUE(WaitFor([&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; })) << command;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    DeleteFileA(path.c_str());
    return text.str();
}

// The number after `label` in `text`; a failure where there is none.
long NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << label << "\" in: " << text;
        return 0;
    }
    return std::strtol(text.c_str() + at + label.size(), nullptr, 10);
}

std::string XWindowOf(wxTopLevelWindow& window) {
    const HANDLE id = GetPropA(static_cast<HWND>(window.GetHandle()), "__wine_x11_whole_window");
    return std::to_string(reinterpret_cast<std::uintptr_t>(id));
}

}  // namespace

wxRect BoxOnScreen(wxTopLevelWindow& window) {
    if (!UnderXWindowManager()) return window.GetScreenRect();
    const std::string text = RunOnX("xwininfo -id " + XWindowOf(window));
    return wxRect(NumberAfter(text, "Absolute upper-left X:"), NumberAfter(text, "Absolute upper-left Y:"),
                  NumberAfter(text, "Width:"), NumberAfter(text, "Height:"));
}

std::optional<wxPoint> FrameCorner(wxTopLevelWindow& window) {
    if (!UnderXWindowManager()) {
        // Wine alone frames no window.
        if (UnderWine()) return std::nullopt;
        return window.GetScreenRect().GetBottomRight() - wxPoint(2, 2);
    }
    const wxRect box = BoxOnScreen(window);
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    std::istringstream extents(
        RunOnX("xprop -id " + XWindowOf(window) + " _NET_FRAME_EXTENTS | cut -d= -f2 | tr , ' '"));
    int left = 0, right = 0, top = 0, bottom = 0;
    if (!(extents >> left >> right >> top >> bottom)) ADD_FAILURE() << "no frame extents";
    return wxPoint(box.GetRight() + right - 1, box.GetBottom() + bottom - 1);
}

void DragOnScreen(wxPoint from, wxPoint to) {
    if (!UnderXWindowManager()) return DragWithSimulatedMouse(from, to);
    const auto at = [](wxPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); };
    std::string moves;
    for (int step = 1; step <= kDragSteps; ++step)
        moves += " mousemove " + at(DragStep(from, to, step)) + " sleep 0.05";
    // The button goes up once the window manager has had the last move.
    RunOnX("xdotool mousemove " + at(from) + " sleep 0.2 mousedown 1" + moves + " sleep 0.3 mouseup 1");
}

void PressKeyRepeatedly(int keyCode, int times) {
    std::vector<INPUT> inputs;
    for (int i = 0; i < times; ++i) {
        for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = keyCode == WXK_UP ? VK_UP : VK_DOWN;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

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

const std::chrono::seconds kTestDeadline{150};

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
