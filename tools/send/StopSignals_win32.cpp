#include "StopSignals.h"

#include <windows.h>

#include <atomic>

namespace vorn::send {

namespace {

std::atomic<int> stopCode{0};
HANDLE runEnded = nullptr;

// Called on a thread of the system's own. A console's close ends the process once this
// returns, so it waits (a few seconds at most, as the system allows) for the run's end.
BOOL WINAPI NoteStop(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT: stopCode = 130; return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            stopCode = 143;
            if (runEnded) WaitForSingleObject(runEnded, 4500);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void WatchStopSignals() {
    runEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(NoteStop, TRUE);
}

int StopSignalExitCode() { return stopCode.load(); }

void RunEnded() {
    if (runEnded) SetEvent(runEnded);
}

}  // namespace vorn::send
