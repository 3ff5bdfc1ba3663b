// vorn-send as a cancelled CI job meets it, and on a terminal: a signal gives up the
// message under way and still leaves the report and the summary; a terminal gets a line
// kept up to date, which a file or a pipe never does.

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "MonitorFixture.h"
#include "SendProgram.h"
#include "SpawnProgram.h"
#include "TempFolder.h"

namespace vorn::test {
namespace {

using SendStopTest = MonitorTest;

// Waits for `done`, up to a deadline far beyond what it takes: false where it never comes.
template <typename Done>
bool Eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(SendStopTest, SignalGivesUpTheWaitAndLeavesTheReportAndTheSummary) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove("VornSender.ini");
        const auto monitor = StartMonitor({"--quiet", "--delay", "600000"});  // never answers while the test looks
        const pid_t run = SpawnProgram({VornSendPath(), "--count", "3", "--report", "r.xml"}, "run.out", "run.err");
        // The first record is saved: its notification is under way, and waits.
        ASSERT_TRUE(Eventually([] { return std::filesystem::exists("VornSender.ini"); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto start = std::chrono::steady_clock::now();
        ::kill(run, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_LT(took, std::chrono::seconds(10));
        const std::string err = ReadFile("run.err");
        EXPECT_NE(err.find("vorn-send: stopped from outside: the rest is skipped\n"), std::string::npos) << err;
        EXPECT_NE(err.find("vorn-send: 3 messages: 0 passed, 0 failed, 1 not answered, 2 skipped\n"), std::string::npos)
            << err;
        const std::string report = ReadFile("r.xml");
        EXPECT_NE(report.find("tests=\"3\" failures=\"0\" errors=\"1\" skipped=\"2\""), std::string::npos) << report;
        EXPECT_TRUE(report.ends_with("</testsuites>\n")) << "not whole";
        EXPECT_FALSE(std::filesystem::exists("r.xml.part"));
        monitor->Kill();
    }
}

// Everything the program wrote to a terminal, until it ends.
std::string RunOnATerminal(const std::vector<std::string>& args) {
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        std::vector<char*> argv;
        std::vector<std::string> copy = args;
        for (std::string& arg : copy) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n > 0) {
            seen.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the program has ended and closed its side
        }
    }
    ::close(terminal);
    ::waitpid(child, nullptr, 0);
    return seen;
}

// --quiet leaves the summary alone, the progress line too.
TEST_F(SendStopTest, ProgressLineOnATerminal) {
    const auto monitor = StartMonitor({"--quiet"});
    const std::string seen = RunOnATerminal({VornSendPath(), "--count", "3"});
    EXPECT_NE(seen.find("\rvorn-send: 1/3: 1 passed, 0 failed, 0 not answered; about "), std::string::npos) << seen;
    EXPECT_NE(seen.find("\rvorn-send: 3/3: 3 passed, 0 failed, 0 not answered"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Handle"), std::string::npos);
    const std::string quiet = RunOnATerminal({VornSendPath(), "--count", "3", "--quiet"});
    EXPECT_EQ(quiet.find("/3:"), std::string::npos) << quiet;
    EXPECT_EQ(quiet.find("Handle"), std::string::npos) << "--quiet printed a message's lines";
    EXPECT_NE(quiet.find("vorn-send: 3 messages: 3 passed, 0 failed, 0 not answered"), std::string::npos) << quiet;
}

}  // namespace
}  // namespace vorn::test
