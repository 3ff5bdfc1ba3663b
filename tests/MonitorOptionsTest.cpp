// The stand-in monitor's command line.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MonitorOptions.h"
#include "TestPlatform.h"
#include "VornError.h"

namespace vorn {
namespace {

using monitor::MonitorOptions;
using monitor::ParseMonitorOptions;

// Checks how a command line becomes MonitorOptions, without starting a monitor or needing a bus.
// The first test passes accepted argument lists to ParseMonitorOptions and reads the fields back,
// defaults included. The second passes refused lists and compares the whole text of the VornError
// thrown, so a change of wording in the parser has to be matched here.
TEST(MonitorOptionsTest, ReadsEveryOptionInEitherSpelling) {
    const MonitorOptions defaults = ParseMonitorOptions({});
    EXPECT_EQ(defaults.results, std::vector<std::int32_t>{0});
    EXPECT_EQ(defaults.delay.count(), 0);
    EXPECT_EQ(defaults.exitAfter, 0u);
    EXPECT_FALSE(defaults.quiet);
    EXPECT_FALSE(defaults.json);
    // Parsed on its own because --json and --quiet exclude each other, and the longer command line
    // below uses --quiet.
    EXPECT_TRUE(ParseMonitorOptions({"--json", "--exit-after", "2"}).json);
    EXPECT_EQ(defaults.settingsFile, test::kSettingsFileName);

    // Mixes both spellings: a value as the next argument and one after "=". The lowest 32-bit
    // number shows that a value may itself start with a dash, and the file name that a space is
    // kept.
    const MonitorOptions options = ParseMonitorOptions(
        {"--result", "-2147483648", "--delay=250", "--exit-after", "6", "--quiet", "--file=/tmp/a b.ini"});
    EXPECT_EQ(options.results, std::vector<std::int32_t>{INT32_MIN});
    const MonitorOptions listed = ParseMonitorOptions({"--result=0,0,5"});
    EXPECT_EQ(listed.results, (std::vector<std::int32_t>{0, 0, 5}));
    // ResultFor counts notifications from 1 and stays on the last entry once the list is used up:
    // with 0,0,5 the third gives 5, and so do the 4th and the 1000th.
    const std::vector<std::int32_t> answers{listed.ResultFor(1), listed.ResultFor(2), listed.ResultFor(3),
                                            listed.ResultFor(4), listed.ResultFor(1000)};
    EXPECT_EQ(answers, (std::vector<std::int32_t>{0, 0, 5, 5, 5}));
    EXPECT_EQ(options.delay.count(), 250);
    EXPECT_EQ(options.exitAfter, 6u);
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ(options.settingsFile, "/tmp/a b.ini");
    EXPECT_TRUE(ParseMonitorOptions({"--help"}).help);
    EXPECT_TRUE(ParseMonitorOptions({"--version"}).version);
}

TEST(MonitorOptionsTest, RefusesWhatItCannotTakeAndSaysWhy) {
    const auto refusal = [](const std::vector<std::string>& args) -> std::string {
        try {
            ParseMonitorOptions(args);
        } catch (const VornError& error) {
            return error.what();
        }
        // Matches no expected message, so a command line that is wrongly accepted fails the
        // comparison below.
        return "(taken)";
    };
    // 2147483648 is one more than INT32_MAX. A comma at either end or two in a row leaves an empty
    // item, which is refused as "" instead of being skipped.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--result", "2147483648"}, "--result wants a whole number in range, not \"2147483648\""},
        {{"--result", "1x"}, "--result wants a whole number in range, not \"1x\""},
        {{"--result"}, "--result wants a value"},
        {{"--result", "1,"}, "--result wants a whole number in range, not \"\""},
        {{"--result", ",1"}, "--result wants a whole number in range, not \"\""},
        {{"--result", "1,,2"}, "--result wants a whole number in range, not \"\""},
        {{"--exit-after", "0"}, "--exit-after wants 1 or more notifications, not \"0\""},
        {{"--exit-after", "-1"}, "--exit-after wants 1 or more notifications, not \"-1\""},
        {{"--exit-after", ""}, "--exit-after wants 1 or more notifications, not \"\""},
        {{"--delay", "-1"}, "--delay wants a whole number in range, not \"-1\""},
        {{"--file="}, "--file wants a file name"},
        {{"--quiet=1"}, "--quiet takes no value"},
        {{"--verbose"}, "unknown option \"--verbose\"; the nearest option is --version"},
        {{"--exit"}, "unknown option \"--exit\"; the nearest option is --exit-after"},
        {{"extra"}, "unexpected argument \"extra\""},
        {{"--json=1"}, "--json takes no value"},
        {{"--json", "--quiet"}, "--quiet and --json exclude each other"},
        {{"--version=1"}, "--version takes no value"},
    };
    // Each case holds at least one argument, so args[0] exists.
    for (const auto& [args, message] : cases) EXPECT_EQ(refusal(args), message) << args[0];
}

}  // namespace
}  // namespace vorn
