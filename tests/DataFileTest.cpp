// vorn-send's scenario runs without a monitor: the CSV reader, the data file's checks and
// the JUnit report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CsvTable.h"
#include "DataFile.h"
#include "JunitReport.h"
#include "SendOptions.h"
#include "TestPlatform.h"

namespace vorn::send {
namespace {

using Fields = std::vector<std::string>;

struct CsvCase {
    const char* name;
    std::string text;
    char separator;
    std::vector<std::pair<std::size_t, Fields>> records;  // line, fields
};
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvTableTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvTableTest, ReadsWhatSpreadsheetsWrite) {
    const CsvTable table = ReadCsv(GetParam().text);
    EXPECT_EQ(table.separator, GetParam().separator);
    std::vector<std::pair<std::size_t, Fields>> records;
    for (const CsvRecord& record : table.records) records.emplace_back(record.line, record.fields);
    EXPECT_EQ(records, GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTableTest,
    testing::Values(CsvCase{"Commas", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
                    CsvCase{"SemicolonsAndCrLf", "a;b\r\n1;2\r\n", ';', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
                    CsvCase{"ByteOrderMarkAndNoLastLineEnd",
                            "\xEF\xBB\xBF"
                            "a,b\n1,2",
                            ',',
                            {{1, {"a", "b"}}, {2, {"1", "2"}}}},
                    CsvCase{"QuotesHoldSeparatorsLineBreaksAndQuotes",
                            "k,v\n\"x,y\",\"line1\r\nline2 \"\"q\"\"\"\nlast,\"\"\n",
                            ',',
                            {{1, {"k", "v"}}, {2, {"x,y", "line1\r\nline2 \"q\""}}, {4, {"last", ""}}}},
                    CsvCase{"OnlyOneMarkIsDropped",
                            "\xEF\xBB\xBF\xEF\xBB\xBF"
                            "a;b\n",
                            ';',
                            {{1,
                              {"\xEF\xBB\xBF"
                               "a",
                               "b"}}}},
                    CsvCase{"EmptyCells", "a;b;c\n;;\n", ';', {{1, {"a", "b", "c"}}, {2, {"", "", ""}}}},
                    CsvCase{"HeaderDecidesTheSeparator",
                            "name;Txt\nx;a, b, c\n",
                            ';',
                            {{1, {"name", "Txt"}}, {2, {"x", "a, b, c"}}}},
                    CsvCase{"EmptyLinesLeftOut", "a\n\n1\r\n\r\n", ',', {{1, {"a"}}, {3, {"1"}}}},
                    CsvCase{"QuoteInsideAPlainCellIsText", "a\nsay \"hi\"\n", ',', {{1, {"a"}}, {2, {"say \"hi\""}}}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

std::string Refusal(const std::string& file) {
    try {
        ReadDataFile(file);
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(taken)";
}

TEST(DataFileTest, BadFileIsRefusedNamingItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "the data file has no header row"},
        {"\r\n", "the data file has no header row"},
        {"name;Tx\n", "data file line 1: unknown column \"Tx\"; the nearest key is Txt"},
        {"Txt;txt\n", "data file line 1: the column Txt is given twice"},
        {"Txt;dwId\na;1\nb\n", "data file line 3: 1 cells where the header has 2"},
        {"Txt,expect\na,x\n", "data file line 2: expect wants a signed 32-bit number, not \"x\""},
        {"Txt,expect\na,99999999999\n", "data file line 2: expect wants a signed 32-bit number, not \"99999999999\""},
        {"Txt\n\"a\n\nb\n", "data file line 2: a quoted field is never closed"},
        {"Txt\n\"a\"b\n", "data file line 2: text after a quoted field's closing quote"},
    };
    for (const auto& [file, message] : cases) EXPECT_EQ(Refusal(file), message) << file;
    if (!test::kCharacterTheRecordLacks.empty()) {
        EXPECT_EQ(Refusal("dwId;Txt\n1;a" + test::kCharacterTheRecordLacks + "\n"),
                  "data file line 2: Txt: the system's code page has no \"" + test::kCharacterTheRecordLacks + "\" (" +
                      test::kCodePointTheRecordLacks + ")");
    }
}

TEST(DataFileTest, RowsGiveNamesExpectationsAndTheRecordsBytes) {
    const test::RecordTextCase& cyrillic = test::kRecordTextCases.at(0);
    const DataFile file = ReadDataFile(
        " Name ;EXPECT;dwsessionstatus;Txt\n"
        "first;0;5;\"" +
        cyrillic.text +
        "\"\n"
        ";;;\n");
    EXPECT_EQ(file.keys, (std::vector<std::string_view>{"dwSessionStatus", "Txt"}));
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_EQ(file.rows[0].line, 2u);
    EXPECT_EQ(file.rows[0].name, "first");
    EXPECT_EQ(file.rows[0].expect, 0);
    EXPECT_EQ(file.rows[0].values, (std::vector<std::pair<std::string_view, std::string>>{{"dwSessionStatus", "5"},
                                                                                          {"Txt", cyrillic.bytes}}));
    EXPECT_EQ(file.rows[1].name, "");
    EXPECT_EQ(file.rows[1].expect, std::nullopt) << "an empty expect cell expects nothing";
    EXPECT_EQ(file.rows[1].values,
              (std::vector<std::pair<std::string_view, std::string>>{{"dwSessionStatus", ""}, {"Txt", ""}}));

    // A file that is no UTF-8 is the record's own bytes, as a spreadsheet saves them.
    const DataFile bytes = ReadDataFile("Txt\n\xCF\xF0\xE8\n");
    EXPECT_EQ(bytes.rows.at(0).values.at(0).second, "\xCF\xF0\xE8");
}

TEST(JunitReportTest, OneCasePerMessageWithItsVerdict) {
    using Kind = MessageVerdict::Kind;
    std::vector<MessageVerdict> verdicts(4);
    verdicts[0] = {"ok & <fine>", {0, 7, 0}, 0, Kind::Passed, "", 0.0124};
    verdicts[1] = {"say \"5\"", {1, 7, 5}, 0, Kind::UnexpectedAnswer, "", 0.002};
    verdicts[2] = {"message 2", {2, 0, 0}, std::nullopt, Kind::NoMonitor, "", 0.001};
    verdicts[3] = {"bell\x07", {3, 0, 0}, std::nullopt, Kind::SaveRefused, "Unable to write to ./VornSender.ini", 0};
    EXPECT_EQ(JunitReport("run.csv", verdicts),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n"
              "  <testsuite name=\"vorn-send\" tests=\"4\" failures=\"1\" errors=\"2\" time=\"0.015\">\n"
              "    <testcase name=\"ok &amp; &lt;fine&gt;\" classname=\"run.csv\" time=\"0.012\"/>\n"
              "    <testcase name=\"say &quot;5&quot;\" classname=\"run.csv\" time=\"0.002\">\n"
              "      <failure type=\"unexpected answer\" message=\"answered 5, expected 0\"/>\n"
              "    </testcase>\n"
              "    <testcase name=\"message 2\" classname=\"run.csv\" time=\"0.001\">\n"
              "      <error type=\"no monitor\" message=\"no monitor was found (handle 0)\"/>\n"
              "    </testcase>\n"
              "    <testcase name=\"bell\xEF\xBF\xBD\" classname=\"run.csv\" time=\"0.000\">\n"
              "      <error type=\"save refused\" message=\"Unable to write to ./VornSender.ini\"/>\n"
              "    </testcase>\n"
              "  </testsuite>\n</testsuites>\n");
}

}  // namespace
}  // namespace vorn::send
