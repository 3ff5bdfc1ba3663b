#pragma once
// The stand-in monitor as a child process of a test or a benchmark: started in the
// current working folder, waited for until it owns its name, stopped with a signal.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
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
        std::vector<std::string> argv{VORN_MONITOR_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = SpawnProgram(std::move(argv), output_.string(), errors_.string());
    }

    MonitorProcess(const MonitorProcess&) = delete;
    MonitorProcess& operator=(const MonitorProcess&) = delete;

    ~MonitorProcess() {
        if (pid_ > 0) Stop(SIGKILL);
    }

    pid_t Pid() const { return pid_; }
    // The handle the link shows for this monitor: its process id.
    MonitorHandle Handle() const { return static_cast<MonitorHandle>(pid_); }

    // Polls the bus until this monitor owns the name; throws if it ends or takes too long.
    void WaitUntilReady() {
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (link->FindMonitor() != static_cast<MonitorHandle>(pid_)) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                throw std::runtime_error("the monitor ended before owning its name: " + Errors());
            }
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the monitor did not own its name in time: " + Errors());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Sends `signal` and waits; the exit code, or 128 + the signal that ended it.
    int Stop(int signal = SIGTERM) {
        if (pid_ > 0) ::kill(pid_, signal);
        return Wait();
    }

    // Ends it at once, in whatever it was doing (kill -9).
    int Kill() { return Stop(SIGKILL); }

    // Waits for the monitor to end by itself, and for the bus to let its name go, so
    // that the next monitor can take it.
    int Wait() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
        const auto ended = static_cast<MonitorHandle>(pid_);
        pid_ = 0;
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (link->FindMonitor() == ended && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = 0;
};

}  // namespace vorn::test
