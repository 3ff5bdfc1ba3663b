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

TEST(MonitorOptionsTest, ReadsEveryOptionInEitherSpelling) {
    const MonitorOptions defaults = ParseMonitorOptions({});
    EXPECT_EQ(defaults.results, std::vector<std::int32_t>{0});
    EXPECT_EQ(defaults.delay.count(), 0);
    EXPECT_EQ(defaults.exitAfter, 0u);
    EXPECT_FALSE(defaults.quiet);
    EXPECT_FALSE(defaults.json);
    EXPECT_TRUE(ParseMonitorOptions({"--json", "--exit-after", "2"}).json);
    EXPECT_EQ(defaults.settingsFile, test::kSettingsFileName);

    const MonitorOptions options = ParseMonitorOptions(
        {"--result", "-2147483648", "--delay=250", "--exit-after", "6", "--quiet", "--file=/tmp/a b.ini"});
    EXPECT_EQ(options.results, std::vector<std::int32_t>{INT32_MIN});
    const MonitorOptions listed = ParseMonitorOptions({"--result=0,0,5"});
    EXPECT_EQ(listed.results, (std::vector<std::int32_t>{0, 0, 5}));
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

TEST(MonitorOptionsTest, RefusesWhatItCannotTake) {
    const std::vector<std::vector<std::string>> cases{
        {"--result", "2147483648"},
        {"--result", "1x"},
        {"--result"},
        {"--result", "1,"},
        {"--result", ",1"},
        {"--result", "1,,2"},
        {"--exit-after", "0"},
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
    for (const auto& args : cases) EXPECT_THROW(ParseMonitorOptions(args), VornError) << args[0];
}

}  // namespace
}  // namespace vorn
