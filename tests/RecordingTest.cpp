// The monitor's recording as vorn-send reads it back, without a monitor.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "DataFile.h"
#include "FieldCatalogue.h"
#include "Recording.h"
#include "SettingsKeys.h"
#include "TempFolder.h"
#include "VornError.h"

namespace vorn::monitor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// "Type", then each field: Txt as given, every other its own key.
std::vector<ReportedValue> Record(const std::string& type, const std::string& txt) {
    std::vector<ReportedValue> values{{kTypeKey, type}};
    for (const FieldSpec& field : kFieldCatalogue)
        values.push_back({field.key, field.key == "Txt" ? txt : std::string(field.key)});
    return values;
}

Recording Open(std::string* said = nullptr) { return Recording(OpenAppendFile("rec.csv"), "rec.csv", said); }

// One row per message: a batch message's second notification (the same record read
// again) adds none, the next message adds one though its record is the same, a single
// send's row says so; every value whole. A second run appends below the same header.
TEST(RecordingTest, OneRowPerMessageThatVornSendReadsBack) {
    TempFolder folder;
    const std::string awkward = "a,\"b\";\r\nc\n" + std::string(100000, 'x');
    const auto when = std::chrono::system_clock::time_point{};
    {
        Recording recording = Open();
        recording.Take(1, when, Record("1", awkward), 5);
        recording.Take(2, when, Record("1", awkward), 5);
        recording.Take(3, when, Record("1", awkward), 6);
        recording.Take(4, when, Record("0", ""), -1);
    }
    Open().Take(1, when, Record("1", "second run"), 0);

    const std::string text = ReadFile("rec.csv");
    EXPECT_TRUE(text.starts_with(RecordingHeader()));
    EXPECT_EQ(text.find("\nType,"), std::string::npos) << "a second header";
    const send::DataFile file = send::ReadDataFile(text);
    EXPECT_EQ(file.keys.size(), kFieldCatalogue.size());
    struct Row {
        const char* name;
        std::int32_t expect;
        bool single;
        std::string txt;
    };
    const std::vector<Row> expected{{"1970-01-01T00:00:00.000Z #1", 5, false, awkward},
                                    {"1970-01-01T00:00:00.000Z #3", 6, false, awkward},
                                    {"1970-01-01T00:00:00.000Z #4", -1, true, ""},
                                    {"1970-01-01T00:00:00.000Z #1", 0, false, "second run"}};
    ASSERT_EQ(file.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.rows[i].name, expected[i].name);
        EXPECT_EQ(file.rows[i].expect, expected[i].expect);
        EXPECT_EQ(file.rows[i].single, expected[i].single);
        for (const auto& [key, value] : file.rows[i].values)
            EXPECT_TRUE(value == (key == "Txt" ? expected[i].txt : std::string(key))) << key;
    }
}

// A file of another header is never written into; a row that a monitor killed while
// writing it left half written is taken off, and said.
TEST(RecordingTest, RefusesAnotherFileAndCutsAHalfWrittenRow) {
    TempFolder folder;
    WriteFile("rec.csv", "Txt,expect\na,0\n");
    try {
        Open();
        ADD_FAILURE() << "recorded into another file";
    } catch (const VornError& error) {
        EXPECT_STREQ(error.what(),
                     "--record: \"rec.csv\" holds no recording of this monitor, or one with another header; record "
                     "into another file");
    }
    EXPECT_EQ(ReadFile("rec.csv"), "Txt,expect\na,0\n");

    std::filesystem::remove("rec.csv");
    Open().Take(1, {}, Record("0", "whole"), 0);
    const std::string whole = ReadFile("rec.csv");
    for (const std::string& cut : {std::string("0,\"half"), std::string("0,a,b")}) {
        WriteFile("rec.csv", whole + cut);
        std::string said;
        Open(&said);
        EXPECT_EQ(ReadFile("rec.csv"), whole);
        EXPECT_EQ(said, "--record: the last row of \"rec.csv\" was cut short (" + std::to_string(cut.size()) +
                            " bytes, left by a monitor stopped while writing it); it was taken off");
    }
}

}  // namespace
}  // namespace vorn::monitor
