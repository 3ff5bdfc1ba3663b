// What the stand-in monitor prints for a record: values that hold control characters
// reach the terminal as visible escapes, never as the characters themselves.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "MonitorReport.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TestPlatform.h"

namespace vorn {
namespace {

using monitor::ReportBlock;
using test::TempFolder;
using test::WriteFile;
using namespace std::string_literals;

struct EscapeCase {
    const char* name;
    std::string value;
    std::string printed;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class MonitorEscapeTest : public testing::TestWithParam<EscapeCase> {};

// The block for the settings file in the current folder, named by its full path: the
// Windows profile functions look for a bare file name elsewhere.
std::string Block() {
    return ReportBlock(1, std::chrono::system_clock::now(), {1026, 0, 0},
                       monitor::ReadReportedRecord(std::filesystem::absolute("VornSender.ini").string()));
}

TEST_P(MonitorEscapeTest, ValueIsPrintedAsTheFileHoldsIt) {
    TempFolder folder;
    // The store writes a value without line breaks as it is, escape bytes and all.
    OpenSettingsStore().WriteString("MessageInfo", "Txt", GetParam().value);
    const std::string block = Block();
    EXPECT_TRUE(block.ends_with("\nTxt=" + GetParam().printed + "\n")) << block;
    for (const char c : block)
        EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') || c == 0x7f)
            << "control character " << static_cast<int>(c) << " printed as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Values, MonitorEscapeTest,
    testing::Values(EscapeCase{"WindowTitle", "\x1b]0;owned\x07 and \x1b]2;also\x1b\\",
                               "\\x1b]0;owned\\x07 and \\x1b]2;also\\x1b\\"},
                    EscapeCase{"Colours", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
                    EscapeCase{"BareCarriageReturn", "paid: no\rpaid: yes", "paid: no\\rpaid: yes"},
                    EscapeCase{"OtherControls", "bell\x07 back\x08 nul\0 us\x1f del\x7f"s,
                               "bell\\x07 back\\x08 nul\\x00 us\\x1f del\\x7f"},
                    EscapeCase{"TabStays", "a\tb", "a\tb"},
                    EscapeCase{"LineBreaksAreLaidOut", "one\r\ntwo\nthree\r\n", "one\n    two\n    three\n    "},
                    EscapeCase{"BackslashThatReadsAsAnEscape", "C:\\x1b \\r \\\\ C:\\new",
                               "C:\\\\x1b \\\\r \\\\\\ C:\\new"},
                    EscapeCase{"LoneTab", "x\ty", "x\ty"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// The record's text as this platform's encoding reads it: letters as they are, bytes
// that are no text as escapes.
class MonitorReportTextTest : public testing::TestWithParam<test::RecordTextCase> {};

TEST_P(MonitorReportTextTest, ValueIsPrintedAsText) {
    TempFolder folder;
    OpenSettingsStore().WriteString("MessageInfo", "Txt", GetParam().bytes);
    const std::string block = Block();
    EXPECT_TRUE(block.ends_with("\nTxt=" + GetParam().report + "\n")) << block;
}

INSTANTIATE_TEST_SUITE_P(Platform, MonitorReportTextTest, testing::ValuesIn(test::kRecordTextCases),
                         [](const testing::TestParamInfo<test::RecordTextCase>& info) { return info.param.name; });

// A file edited by hand, with the sequences raw in plain values.
TEST(MonitorReportTest, RawSequencesInAFileEditedByHand) {
    TempFolder folder;
    WriteFile("VornSender.ini", "[SenderType]\nType=\x1b[2J1\n[MessageInfo]\ndwId=7\x1b]0;x\x07\n");
    const std::string block = Block();
    EXPECT_NE(block.find("\nType=\\x1b[2J1\n"), std::string::npos) << block;
    EXPECT_NE(block.find("\ndwId=7\\x1b]0;x\\x07\n"), std::string::npos) << block;
}

}  // namespace
}  // namespace vorn
