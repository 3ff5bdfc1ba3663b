// Kills a recording stand-in monitor with SIGKILL at random moments while messages come,
// again and again, and checks after every kill that its recording is a data file of whole
// rows, each one of the records sent, none lost that was recorded before.
//
//   recording_crash_harness [--kills N] [--seed S]   (on the session bus; in a scratch folder)

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DataFile.h"
#include "MessageRecord.h"
#include "MonitorLink.h"
#include "UsageError.h"

extern char** environ;

namespace {

using namespace vorn;
using namespace std::chrono_literals;

const StoreOpener kOpen = [] { return OpenSettingsStore(); };

// A message's Txt, long enough for its row to cross pages of the file, and telling its
// number and length back.
std::string TxtOf(long message) {
    const std::size_t length = 1000 + static_cast<std::size_t>(message % 11) * 700;
    return "m" + std::to_string(message) + ":" + std::string(length, static_cast<char>('a' + message % 26)) + "\r\nend";
}

bool IsATxtSent(const std::string& value) {
    if (value.size() < 2 || value[0] != 'm') return false;
    return value == TxtOf(std::strtol(value.c_str() + 1, nullptr, 10));
}

pid_t StartMonitor() {
    std::vector<std::string> args{VORN_MONITOR_PATH, "--quiet", "--record", "rec.csv"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "monitor.err", O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::printf("cannot start %s: %s\n", VORN_MONITOR_PATH, std::strerror(error));
        std::exit(2);
    }
    return pid;
}

// Batch messages, each saved and notified twice, until the monitor stops answering.
void SendUntilNoAnswer(long& message, std::atomic<bool>& stop) {
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink(2s);
    RecordValues rows;
    LoadMessageInfo(rows, kOpen);
    while (!stop) {
        const MonitorHandle handle = link->FindMonitor();
        if (handle == 0) return;
        rows.SetRowText("Txt", TxtOf(++message));
        SaveMessageInfo(smMulti, 0, rows, kOpen, {"Txt"});
        if (!link->NotifyMonitor(handle) || !link->NotifyMonitor(handle)) return;
    }
}

std::string ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Empty when the recording is whole: a data file of rows each holding a Txt that was sent,
// at least as many as before. Read once the monitor's writer has let the file go.
std::string CheckRecording(std::size_t& rows) {
    const int fd = ::open("rec.csv", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::flock(fd, LOCK_EX);
    const std::string text = ReadWhole("rec.csv");
    if (fd >= 0) ::close(fd);
    if (text.empty()) return rows == 0 ? std::string() : "the recording is gone";
    try {
        const send::DataFile file = send::ReadDataFile(text);
        for (const send::DataRow& row : file.rows) {
            for (const auto& [key, value] : row.values)
                if (key == "Txt" && !IsATxtSent(value)) return "line " + std::to_string(row.line) + ": Txt is cut";
            if (row.single) return "line " + std::to_string(row.line) + ": a batch message recorded as a single send";
        }
        if (file.rows.size() < rows) return "rows recorded before are gone";
        rows = file.rows.size();
        return {};
    } catch (const send::UsageError& error) {
        // A header and no row yet is whole too.
        if (text.find('\n') + 1 == text.size()) return {};
        return error.what();
    }
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    unsigned seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--kills") == 0) kills = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::printf("no session bus (DBUS_SESSION_BUS_ADDRESS is not set)\n");
        return 2;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-recording-crash-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    std::filesystem::current_path(folder);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 60000);
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    std::size_t rows = 0;
    long message = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const pid_t monitor = StartMonitor();
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink(2s);
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (link->FindMonitor() == 0 && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
        std::atomic<bool> stop = false;
        std::thread sender([&] { SendUntilNoAnswer(message, stop); });
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(monitor, SIGKILL);
        int status = 0;
        ::waitpid(monitor, &status, 0);
        stop = true;
        sender.join();
        if (!WIFSIGNALED(status)) {
            std::printf("kill %d: the monitor ended by itself (status %d); see %s/monitor.err\n", kill, status,
                        folder.c_str());
            return 1;
        }
        if (const std::string problem = CheckRecording(rows); !problem.empty()) {
            std::printf("kill %d: %s\n", kill, problem.c_str());
            ++failures;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d kills of a recording monitor in %.1f s (seed %u), %ld messages, %zu rows: %d whole, %d broken\n",
                kills, seconds, seed, message, rows, kills - failures, failures);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
