#pragma once
// The Windows stand-in monitor as a child process of a test: started from beside the
// test program in the current working folder, waited for until its window exists,
// closed through its window.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MonitorLink.h"
#include "MonitorOutput.h"
#include "SpawnProgram.h"
#include "TempFolder.h"

namespace vorn::test {

class MonitorProcess final : public MonitorOutput {
public:
    MonitorProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFile)
        : MonitorOutput(outputFile) {
        std::vector<std::string> argv{ProgramBesideTests("vorn-monitor.exe").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        process_ = SpawnProgram(argv, output_, errors_);
    }

    MonitorProcess(const MonitorProcess&) = delete;
    MonitorProcess& operator=(const MonitorProcess&) = delete;

    ~MonitorProcess() {
        if (process_) TerminateProcess(process_, 9);
        Wait();
    }

    // The handle of its window, as the monitor itself announced it.
    MonitorHandle Handle() const { return handle_; }

    // Waits until the monitor has announced its window; throws if it ends or takes too long.
    void WaitUntilReady() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            const std::string errors = Errors();
            if (const auto at = errors.find(", handle ");
                at != std::string::npos && errors.find(';', at) != std::string::npos) {
                handle_ = static_cast<MonitorHandle>(std::stoul(errors.substr(at + 9)));
                return;
            }
            if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0)
                throw std::runtime_error("the monitor ended before its window was up: " + errors);
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the monitor's window was not up in time: " + errors);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Closes its window, as a user would, and waits; the exit code.
    int Stop() {
        PostMessageA(static_cast<HWND>(LongToHandle(static_cast<LONG>(handle_))), WM_CLOSE, 0, 0);
        return Wait();
    }

    // Ends it at once, in whatever it was doing.
    int Kill() {
        if (process_) TerminateProcess(process_, 9);
        return Wait();
    }

    // Waits for the monitor to end by itself; the exit code, or -1 when it is not running.
    int Wait() {
        if (!process_) return -1;
        DWORD code = 0;
        const bool ended = WaitForSingleObject(process_, 20000) == WAIT_OBJECT_0 && GetExitCodeProcess(process_, &code);
        CloseHandle(process_);
        process_ = nullptr;
        return ended ? static_cast<int>(code) : -1;
    }

private:
    HANDLE process_ = nullptr;
    MonitorHandle handle_ = 0;
};

}  // namespace vorn::test
