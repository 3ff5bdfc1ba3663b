#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <functional>
#include <future>
#include <thread>

#include "MonitorFixture.h"
#include "MonitorBusProtocol.h"
#include "MonitorLink.h"
#include "SendProgram.h"
#include "OddPeer_posix.h"
#include "SessionBus.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::ErrorAnswer;
using test::NoAnswer;
using test::OddPeer;
using test::StartMonitor;

using test::BusTest;
using test::ScopedEnv;

// A socket file that nobody listens on any more.
std::string DeadSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
    return path.string();
}

TEST(MonitorLinkWithoutBusTest, NoBusMeansNoMonitorAndNoCrash) {
    test::TempFolder folder;
    std::filesystem::create_directory("empty");
    std::filesystem::create_directory("stale");
    const std::string dead = DeadSocket(folder.Path() / "dead");
    DeadSocket(folder.Path() / "stale" / "bus");
    const std::string emptyDir = (folder.Path() / "empty").string();
    const std::string staleDir = (folder.Path() / "stale").string();
    struct Case {
        std::optional<std::string> address;
        std::optional<std::string> runtimeDir;
    };
    const std::vector<Case> cases{
        {"unix:path=" + dead, emptyDir},  // a bus that has gone
        {"unix:path=" + (folder.Path() / "missing").string(), std::nullopt},
        {"not an address", std::nullopt},
        {std::nullopt, emptyDir},  // no address and no bus socket where one would be
        {std::nullopt, staleDir},
        {std::nullopt, std::nullopt},
    };
    const ScopedEnv display("DISPLAY", ":99");  // GLib must not try to launch a bus for it
    for (const Case& c : cases) {
        const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
        EXPECT_EQ(link->FindMonitor(), 0u) << c.address.value_or("-") << " " << c.runtimeDir.value_or("-");
        EXPECT_EQ(link->NotifyMonitor(0), std::nullopt);
        EXPECT_EQ(link->NotifyMonitor(1), std::nullopt);
    }
}

class MonitorLinkTest : public BusTest {
protected:
    std::unique_ptr<MonitorLink> link_ = OpenMonitorLink();
};

TEST_F(MonitorLinkTest, NoMonitorOnTheBus) {
    EXPECT_EQ(link_->FindMonitor(), 0u);
    EXPECT_EQ(link_->NotifyMonitor(0), std::nullopt);
    // Never found: nothing is sent.
    EXPECT_EQ(link_->NotifyMonitor(static_cast<MonitorHandle>(::getpid())), std::nullopt);
}

// Killed once it has the call: it reads the settings file for it before it waits to answer.
TEST_F(MonitorLinkTest, MonitorKilledDuringTheCallGivesNoAnswer) {
    test::WriteFile("watched.ini", "");
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, "watched.ini", IN_OPEN), 0);
    const auto monitor = StartMonitor({"--result", "5", "--delay", "600000", "--file", "watched.ini"});
    const MonitorHandle handle = link_->FindMonitor();
    std::thread killer([&] {
        pollfd opened{watch, POLLIN, 0};
        ::poll(&opened, 1, 20000);
        ::kill(monitor->Pid(), SIGKILL);
    });
    EXPECT_EQ(link_->NotifyMonitor(handle), std::nullopt);
    killer.join();
    ::close(watch);
}

// No time-out, not even the library's own default (which this variable would shorten).
TEST_F(MonitorLinkTest, SlowAnswerIsWaitedForWhateverTheLibraryDefault) {
    const ScopedEnv timeout("SYSTEMD_BUS_TIMEOUT", "300ms");
    const auto monitor = StartMonitor({"--result", "9", "--delay", "1500"});
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    EXPECT_EQ(link->NotifyMonitor(link->FindMonitor()), 9);
    EXPECT_EQ(monitor->Stop(), 0) << monitor->Errors();
}

TEST_F(MonitorLinkTest, AnyAnswerButOneSigned32BitNumberIsNoAnswer) {
    struct Case {
        const char* what;
        OddPeer::Reply reply;
        std::optional<std::int32_t> expected;
    };
    const std::vector<Case> cases{
        {"(i)", Answer("(i)", 9), 9},  // the one right answer, so that the peer itself is known to work
        {"(ii)", Answer("(ii)", 9, 10), std::nullopt},
        {"(u)", Answer("(u)", 9u), std::nullopt},
        {"(x)", Answer("(x)", gint64{9}), std::nullopt},
        {"(s)", Answer("(s)", "9"), std::nullopt},
        {"()", Answer("()"), std::nullopt},
        {"error", ErrorAnswer(), std::nullopt},
    };
    for (const Case& c : cases) {
        const OddPeer peer(c.reply);
        const MonitorHandle handle = link_->FindMonitor();
        EXPECT_EQ(handle, OddPeer::Handle()) << c.what;
        EXPECT_EQ(link_->NotifyMonitor(handle), c.expected) << c.what;
    }
}

// With a time-out no call waits longer: a peer that never answers gives no answer, one
// that answers in time is heard.
TEST_F(MonitorLinkTest, TimeOutEndsTheWaitForAnAnswer) {
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink(200ms);
    {
        const OddPeer silent(NoAnswer);
        const MonitorHandle handle = link->FindMonitor();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(link->NotifyMonitor(handle), std::nullopt);
        // Given up at the time-out, not at the bus library's own 25 s.
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, 200ms);
        EXPECT_LT(waited, 10s);
    }
    const OddPeer answering(Answer("(i)", 4));
    EXPECT_EQ(link->NotifyMonitor(link->FindMonitor()), 4);
}

// Owners that follow one another in one process share its handle: each notification
// goes to the owner found at the lookup before it, never to one that has gone.
TEST_F(MonitorLinkTest, NextOwnerInTheSameProcessIsTheOneNotified) {
    for (const std::int32_t result : {1, 2, 3}) {
        const OddPeer peer(Answer("(i)", result));
        const MonitorHandle handle = link_->FindMonitor();
        EXPECT_EQ(handle, OddPeer::Handle());
        EXPECT_EQ(link_->NotifyMonitor(handle), result);
    }
}

// A bus daemon of the test's own, listening at `address` (a socket file at `socket`).
class PrivateBus {
public:
    PrivateBus(const std::string& address, std::filesystem::path socket) : socket_(std::move(socket)) {
        std::filesystem::remove(socket_);
        const std::string log = socket_.string() + ".log";
        std::vector<std::string> argv{"dbus-daemon", "--session", "--nofork", "--address=" + address};
        std::vector<char*> pointers;
        for (std::string& arg : argv) pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int error = posix_spawnp(&pid_, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) throw std::runtime_error("cannot start dbus-daemon");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code ignored;
        while (!std::filesystem::is_socket(socket_, ignored)) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("dbus-daemon did not listen in time");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~PrivateBus() {
        ::kill(pid_, SIGCONT);
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        std::error_code ignored;
        std::filesystem::remove(socket_, ignored);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // A bus that hangs: it takes connections (the kernel does) and answers nothing.
    void Freeze() { ::kill(pid_, SIGSTOP); }

private:
    std::filesystem::path socket_;
    pid_t pid_ = 0;
};

// Without DBUS_SESSION_BUS_ADDRESS the bus is $XDG_RUNTIME_DIR/bus, whatever characters its path holds.
TEST_F(MonitorLinkTest, FindsTheBusInTheRuntimeFolderWhateverItsPath) {
    const std::filesystem::path runtimeDir = folder_.Path() / "run time %41,;=";
    std::filesystem::create_directory(runtimeDir);
    const PrivateBus bus("unix:path=" + folder_.Path().string() + "/run%20time%20%2541%2c%3b%3d/bus",
                         runtimeDir / "bus");
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeDir.string());
    const auto monitor = StartMonitor({"--result", "4"});
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    const MonitorHandle handle = link->FindMonitor();
    EXPECT_EQ(handle, monitor->Handle());
    EXPECT_EQ(link->NotifyMonitor(handle), 4);
    EXPECT_EQ(monitor->Stop(), 0) << monitor->Errors();
}

// A bus that does not answer is given up within --timeout, at the connection's greeting as
// at any call (sd-bus alone waits 90 s for a greeting), and said, exit code 5: never a
// missing monitor. Without a bus at the address, the run says that there is none there.
TEST_F(MonitorLinkTest, FrozenOrMissingBusIsSaidAndBoundedByTheTimeOut) {
    const std::filesystem::path socket = folder_.Path() / "bus";
    const std::string address = "unix:path=" + socket.string();
    PrivateBus bus(address, socket);
    bus.Freeze();
    {
        const ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", address);
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink(std::chrono::milliseconds(500));
        EXPECT_EQ(link->FindMonitor(), 0u);
        EXPECT_EQ(link->WhyNoMonitor().kind, NoMonitor::Kind::BusFailed);
        const auto start = std::chrono::steady_clock::now();
        const test::ProgramRun run = test::RunVornSend({"--count", "2", "--timeout", "1"});
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.exitCode, 5) << run.err;
        EXPECT_NE(run.err.find("vorn-send: the session bus did not answer within 1 s\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("2 messages: 0 passed, 0 failed, 1 not answered, 1 skipped"), std::string::npos)
            << run.err;
        EXPECT_GE(took, std::chrono::seconds(1));
        EXPECT_LT(took, std::chrono::seconds(15));
    }
    const std::string nowhere = "unix:path=" + (folder_.Path() / "no bus here").string();
    const ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", nowhere);
    const test::ProgramRun run = test::RunVornSend({"--count", "2"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("vorn-send: cannot reach the session bus at " + nowhere + ": "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("2 messages: 0 passed, 0 failed, 0 not answered, 2 without a monitor"), std::string::npos)
        << run.err;
}

// A link outlives its bus: after a restart it connects again, and nothing it learnt of
// the old bus's names is used on the new one, which hands out the same unique names again.
TEST_F(MonitorLinkTest, BusThatRestartsIsReachedAgainWithNothingKeptFromBefore) {
    const std::filesystem::path socket = folder_.Path() / "bus";
    const std::string address = "unix:path=" + socket.string();
    const ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", address);
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    auto bus = std::make_unique<PrivateBus>(address, socket);
    const auto first = StartMonitor({"--result", "1"}, "first.out");
    const MonitorHandle firstHandle = link->FindMonitor();
    EXPECT_EQ(firstHandle, first->Handle());
    EXPECT_EQ(link->NotifyMonitor(firstHandle), 1);
    bus.reset();
    first->Wait();  // it ends with its bus

    bus = std::make_unique<PrivateBus>(address, socket);
    const auto second = StartMonitor({"--result", "2"}, "second.out");
    EXPECT_EQ(link->NotifyMonitor(firstHandle), std::nullopt);
    const MonitorHandle secondHandle = link->FindMonitor();
    EXPECT_EQ(secondHandle, second->Handle());
    EXPECT_EQ(link->NotifyMonitor(secondHandle), 2);
    EXPECT_EQ(second->Stop(), 0) << second->Errors();
    EXPECT_EQ(second->Blocks().size(), 1u);  // the stale handle's message never reached it
}

}  // namespace
}  // namespace vorn
