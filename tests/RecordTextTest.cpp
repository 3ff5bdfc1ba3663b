// The record's values between the settings file and the tools' text: read as this
// platform's encoding for the monitor, and typed values written back the same way.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "JsonRecords.h"
#include "MonitorJson.h"
#include "RecordText.h"
#include "TempFolder.h"
#include "TestPlatform.h"

namespace vorn {
namespace {

// Each case gives a value's bytes in the file, the UTF-8 text they read as, and that text as a
// JSON string.
class RecordTextTest : public testing::TestWithParam<test::RecordTextCase> {};

// Checks the conversion and the JSON quoting by themselves first, then both again on a value that
// has gone through a settings file, so a failure shows which stage broke.
TEST_P(RecordTextTest, ValueReadsAsTextAndTheMonitorsJsonCarriesIt) {
    const test::RecordTextCase& c = GetParam();
    EXPECT_EQ(RecordTextToUtf8(c.bytes), c.text);
    EXPECT_EQ(monitor::JsonString(RecordTextToUtf8(c.bytes)), c.json);

    test::TempFolder folder;
    test::WriteFile("record.ini", "[MessageInfo]\nTxt=" + c.bytes + "\n");
    const std::string file = std::filesystem::absolute("record.ini").string();
    const std::string line =
        monitor::JsonRecordLine(1, {}, monitor::Notification{1026, 0, 0}, monitor::ReadReportedRecord(file));
    // The closing brace right after the value means that `Txt` must stay the last field of the
    // line.
    EXPECT_TRUE(line.ends_with(",\"Txt\":" + c.json + "}\n")) << line;
}

TEST_P(RecordTextTest, TypedTextGoesBackToTheSameBytes) {
    const test::RecordTextCase& c = GetParam();
    if (c.json.find("\\udc") != std::string::npos) return;  // bytes that are no text cannot be typed
    const RecordTextFromUtf8Result back = RecordTextFromUtf8(c.text);
    EXPECT_FALSE(back.missing);
    EXPECT_EQ(back.bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Platform, RecordTextTest, testing::ValuesIn(test::kRecordTextCases),
                         [](const testing::TestParamInfo<test::RecordTextCase>& info) { return info.param.name; });

TEST(RecordTextTest, CharacterTheRecordLacksIsReportedNotReplaced) {
    const std::string typed = "a" + test::kCharacterTheRecordLacks + "b";
    const RecordTextFromUtf8Result result = RecordTextFromUtf8(typed);
    // An empty constant means that the platform can store every character; the typed text must
    // then come back unchanged.
    if (test::kCharacterTheRecordLacks.empty()) {
        EXPECT_EQ(result.bytes, typed);
        EXPECT_FALSE(result.missing);
        return;
    }
    ASSERT_TRUE(result.missing);
    char name[16];
    // The longest code point, U+10FFFF, takes nine bytes with its terminator, so the buffer
    // suffices.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*result.missing));
    EXPECT_STREQ(name, test::kCodePointTheRecordLacks);
}

}  // namespace
}  // namespace vorn
