// How vorn-send writes a duration: the rough one of the progress line at each unit's edge,
// and the exact ones rounded, not cut.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DurationText.h"

namespace vorn::send {
namespace {

using namespace std::chrono_literals;

TEST(DurationTextTest, RoughDurationKeepsItsTwoLargestUnits) {
    const std::vector<std::pair<std::chrono::seconds, std::string>> cases{
        {0s, "0 s"},
        {59s, "59 s"},
        {60s, "1 min 00 s"},
        {65s, "1 min 05 s"},
        {3599s, "59 min 59 s"},
        {3600s, "1 h 00 min"},
        {3725s, "1 h 02 min"},  // the seconds dropped
        {100h + 59min + 59s, "100 h 59 min"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(RoughDurationText(time), text) << time.count();
}

TEST(DurationTextTest, ExactDurationsRoundToTheirLastDecimal) {
    EXPECT_EQ(MillisecondsText(0us), "0.000");
    EXPECT_EQ(MillisecondsText(1999us), "1.999");
    EXPECT_EQ(MillisecondsText(std::chrono::duration<double, std::milli>(0.0006)), "0.001");
    EXPECT_EQ(MillisecondsText(90061s), "90061000.000");
    EXPECT_EQ(SecondsText(0us), "0.000000");
    EXPECT_EQ(SecondsText(1us), "0.000001");
    EXPECT_EQ(SecondsText(90061500ms), "90061.500000");
}

}  // namespace
}  // namespace vorn::send
