// The stand-in monitor on Linux as a program: how it starts and how it stops.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "MonitorFixture.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::StartMonitor;

using test::BusTest;
using test::MonitorProcess;
using test::ScopedEnv;

class MonitorProgramTest : public BusTest {};

TEST_F(MonitorProgramTest, SecondMonitorRefusesToStart) {
    const auto first = StartMonitor({});
    MonitorProcess second({}, "second.out");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Errors().find("another monitor already owns vorn.TFSkaldor on the session bus (handle " +
                                   std::to_string(first->Pid()) + ")"),
              std::string::npos)
        << second.Errors();
}

TEST_F(MonitorProgramTest, StopsCleanlyOnCtrlCAndSigtermAndCountsInQuietMode) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const auto monitor = StartMonitor({"--quiet"});
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
        const MonitorHandle handle = link->FindMonitor();
        for (int i = 0; i < 3; ++i) link->NotifyMonitor(handle);
        EXPECT_EQ(monitor->Stop(signal), 0) << signal;
        EXPECT_EQ(monitor->Output(), "3 notifications\n") << signal;
    }
}

// A stop request that comes while the last answer is under way (here once the monitor has
// read the record for it, during its delay) is read, not let loose on a program that has
// not yet ended: the exit code is 0 and the output whole.
TEST_F(MonitorProgramTest, StopRequestDuringTheLastAnswerEndsCleanly) {
    test::WriteFile("watched.ini", "[MessageInfo]\nTxt=last\n");
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, "watched.ini", IN_OPEN), 0);
    const auto monitor = StartMonitor({"--json", "--exit-after", "1", "--delay", "3000", "--file", "watched.ini"});
    std::thread stopper([&] {
        pollfd opened{watch, POLLIN, 0};
        ::poll(&opened, 1, 20000);
        ::kill(monitor->Pid(), SIGTERM);
    });
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    EXPECT_EQ(link->NotifyMonitor(link->FindMonitor()), 0);
    stopper.join();
    ::close(watch);
    EXPECT_EQ(monitor->Wait(), 0) << monitor->Errors();
    EXPECT_NE(monitor->Output().find("\"Txt\":\"last\""), std::string::npos) << monitor->Output();
}

// The answer leaves before the record is printed: a terminal that takes nothing (here a
// pipe no one reads, full after 64 KB of a 1 MB record) holds no answer back.
TEST_F(MonitorProgramTest, AnswersWhileItsOutputIsStuck) {
    ASSERT_EQ(::mkfifo("stuck.out", 0600), 0);
    const int reader = ::open("stuck.out", O_RDONLY | O_NONBLOCK);  // opened, never read
    ASSERT_GE(reader, 0);
    test::WriteFile("VornSender.ini", "[MessageInfo]\nTxt=" + std::string(1 << 20, 'x') + "\n");
    MonitorProcess monitor({"--result", "9"}, "stuck.out");
    monitor.WaitUntilReady();
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    EXPECT_EQ(link->NotifyMonitor(link->FindMonitor()), 9);
    monitor.Stop(SIGKILL);
    ::close(reader);
}

TEST(MonitorWithoutBusTest, RefusesToStartWithoutASessionBus) {
    test::TempFolder folder;
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", folder.Path().string());
    MonitorProcess monitor({}, "monitor.out");
    EXPECT_EQ(monitor.Wait(), 1);
    EXPECT_NE(monitor.Errors().find("no session bus"), std::string::npos) << monitor.Errors();
}

}  // namespace
}  // namespace vorn
