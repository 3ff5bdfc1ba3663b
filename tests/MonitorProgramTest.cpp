// The stand-in monitor as a program: its options, how it starts and how it stops.

#include <gtest/gtest.h>

#include "MonitorFixture.h"
#include "MonitorOptions.h"
#include "VornError.h"

namespace vorn {
namespace {

using monitor::MonitorOptions;
using monitor::ParseMonitorOptions;
using test::BusTest;
using test::MonitorProcess;
using test::ScopedEnv;

// Covers the monitor's option parsing in process, then the monitor itself as a child process. The
// parsing tests call ParseMonitorOptions directly and need no bus. The others start
// MonitorProcess, notify it through a MonitorLink where needed, and judge it by its exit code and
// by what it wrote to its output and error files. Those files are read only after Wait or Stop has
// returned, when the child has ended and its text is whole.
TEST(MonitorOptionsTest, ReadsEveryOptionInEitherSpelling) {
    const MonitorOptions defaults = ParseMonitorOptions({});
    EXPECT_EQ(defaults.result, 0);
    EXPECT_EQ(defaults.delay.count(), 0);
    EXPECT_EQ(defaults.exitAfter, 0u);
    EXPECT_FALSE(defaults.quiet);
    EXPECT_FALSE(defaults.json);
    EXPECT_TRUE(ParseMonitorOptions({"--json", "--exit-after", "2"}).json);
    EXPECT_EQ(defaults.settingsFile, "./VornSender.ini");

    const MonitorOptions options = ParseMonitorOptions(
        {"--result", "-2147483648", "--delay=250", "--exit-after", "6", "--quiet", "--file=/tmp/a b.ini"});
    EXPECT_EQ(options.result, INT32_MIN);
    EXPECT_EQ(options.delay.count(), 250);
    EXPECT_EQ(options.exitAfter, 6u);
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ(options.settingsFile, "/tmp/a b.ini");
    EXPECT_TRUE(ParseMonitorOptions({"--help"}).help);
    EXPECT_TRUE(ParseMonitorOptions({"--version"}).version);
}

TEST(MonitorOptionsTest, RefusesWhatItCannotTake) {
    const std::vector<std::vector<std::string>> cases{
        {"--result", "2147483648"},
        {"--result", "1x"},
        {"--result"},
        {"--delay", "-1"},
        {"--exit-after", ""},
        {"--file="},
        {"--quiet=1"},
        {"--verbose"},
        {"extra"},
        {"--json=1"},
        {"--json", "--quiet"},
        {"--version=1"},
    };
    // Checks only that VornError is thrown, not its text; the first argument names the failing
    // case.
    for (const auto& args : cases) EXPECT_THROW(ParseMonitorOptions(args), VornError) << args[0];
}

class MonitorProgramTest : public BusTest {};

TEST_F(MonitorProgramTest, SecondMonitorRefusesToStart) {
    // Held until the end of the test, so that the name is still taken when the second monitor asks
    // for it.
    const auto first = StartMonitor({});
    // Constructed without WaitUntilReady, which would throw for a monitor that ends before it owns
    // the name.
    MonitorProcess second({}, "second.out");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Errors().find("another monitor already owns vorn.TFSkaldor on the session bus (handle " +
                                   std::to_string(first->Pid()) + ")"),
              std::string::npos)
        << second.Errors();
}

TEST_F(MonitorProgramTest, StopsCleanlyOnCtrlCAndSigtermAndCountsInQuietMode) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // A new monitor for each signal. Stop returns after the bus has let the old one's name go,
        // or after a deadline, so the next can take it.
        const auto monitor = StartMonitor({"--quiet"});
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
        const MonitorHandle handle = link->FindMonitor();
        // Each call waits for its answer, so all three notifications have reached the monitor
        // before the signal is sent.
        for (int i = 0; i < 3; ++i) link->NotifyMonitor(handle);
        EXPECT_EQ(monitor->Stop(signal), 0) << signal;
        EXPECT_EQ(monitor->Output(), "3 notifications\n") << signal;
    }
}

TEST(MonitorWithoutBusTest, RefusesToStartWithoutASessionBus) {
    test::TempFolder folder;
    // With no address set, the bus is looked for at $XDG_RUNTIME_DIR/bus, so both variables are
    // replaced; the new temporary folder holds no such socket.
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", folder.Path().string());
    MonitorProcess monitor({}, "monitor.out");
    EXPECT_EQ(monitor.Wait(), 1);
    EXPECT_NE(monitor.Errors().find("no session bus"), std::string::npos) << monitor.Errors();
}

}  // namespace
}  // namespace vorn
