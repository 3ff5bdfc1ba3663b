// vorn-send's data files without a monitor: the CSV reader and the data file's checks, on
// files as spreadsheets write them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CsvTable.h"
#include "DataFile.h"
#include "TestPlatform.h"
#include "TextEncoding.h"
#include "UsageError.h"

namespace vorn::send {
namespace {

using tools::CsvField;
using tools::CsvRecord;
using tools::CsvTable;
using tools::kNoSeparator;
using tools::ReadCsv;

using Fields = std::vector<std::string>;

// One CSV text and what ReadCsv must make of it: the separator it settles on, and each record with
// the line it starts on, counted from 1.
struct CsvCase {
    const char* name;
    std::string text;
    char separator;
    std::vector<std::pair<std::size_t, Fields>> records;  // line, fields
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages, where it
// would otherwise dump the fields.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvTableTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvTableTest, ReadsWhatSpreadsheetsWrite) {
    const CsvTable table = ReadCsv(GetParam().text);
    EXPECT_EQ(table.separator, GetParam().separator);
    // Line and fields are put together so that one comparison covers the number of records, their
    // order, their line numbers and their cells.
    std::vector<std::pair<std::size_t, Fields>> records;
    for (const CsvRecord& record : table.records) records.emplace_back(record.line, record.fields);
    EXPECT_EQ(records, GetParam().records);
}

const std::string kMark = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTableTest,
    testing::Values(
        CsvCase{"Commas", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        CsvCase{"SemicolonsAndCrLf", "a;b\r\n1;2\r\n", ';', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        CsvCase{"ByteOrderMarkAndNoLastLineEnd", kMark + "a,b\n1,2", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        CsvCase{"QuotesHoldSeparatorsLineBreaksAndQuotes",
                "k,v\n\"x,y\",\"line1\r\nline2 \"\"q\"\"\"\nlast,\"\"\n",
                ',',
                {{1, {"k", "v"}}, {2, {"x,y", "line1\r\nline2 \"q\""}}, {4, {"last", ""}}}},
        CsvCase{"LoneCrIsText", "a,b\nx\ry,\"p\rq\"\r\n", ',', {{1, {"a", "b"}}, {2, {"x\ry", "p\rq"}}}},
        CsvCase{"OnlyOneMarkIsDropped", kMark + kMark + "a;b\n", ';', {{1, {kMark + "a", "b"}}}},
        // The second mark is text of the first cell, so its quote opens nothing: read
        // with commas, as with semicolons, the header has two cells.
        CsvCase{"TwoMarksBeforeAQuotedHeaderCellWithTheOtherSeparator",
                kMark + kMark + "\"a,b\";c\n",
                ',',
                {{1, {kMark + "\"a", "b\";c"}}}},
        CsvCase{
            "QuotedHeaderCellHoldsASemicolon", "\"a;b\",c\n1,\"2;3\"\n", ',', {{1, {"a;b", "c"}}, {2, {"1", "2;3"}}}},
        CsvCase{"QuotedHeaderCellHoldsAComma", "\"a,b\";c\n1;2,3\n", ';', {{1, {"a,b", "c"}}, {2, {"1", "2,3"}}}},
        CsvCase{"EmptyCells", "a;b;c\n;;\n", ';', {{1, {"a", "b", "c"}}, {2, {"", "", ""}}}},
        CsvCase{
            "HeaderDecidesTheSeparator", "name;Txt\nx;a, b, c\n", ';', {{1, {"name", "Txt"}}, {2, {"x", "a, b, c"}}}},
        CsvCase{"OneColumnTakesBothSeparators",
                "Txt\na, b; c\n\"q\"\n",
                kNoSeparator,
                {{1, {"Txt"}}, {2, {"a, b; c"}}, {3, {"q"}}}},
        CsvCase{"TrailingSeparatorMakesAnEmptyCell", "Txt;\nx,y;\n", ';', {{1, {"Txt", ""}}, {2, {"x,y", ""}}}},
        CsvCase{"EmptyLinesLeftOut", "a\n\n1\r\n\r\n", kNoSeparator, {{1, {"a"}}, {3, {"1"}}}},
        CsvCase{"QuoteInsideAPlainCellIsText", "a\nsay \"hi\"\n", kNoSeparator, {{1, {"a"}}, {2, {"say \"hi\""}}}},
        CsvCase{"NulIsTextOfItsCell",
                std::string("Txt\na\0b\n\0\n", 10),
                kNoSeparator,
                {{1, {"Txt"}}, {2, {std::string("a\0b", 3)}}, {3, {std::string(1, '\0')}}}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// Turns a refusal into its message, so that a test can compare it as text. A file that is accepted
// gives "(taken)", which matches no expected message and so fails with a readable difference; an
// exception of another type passes through and fails the test.
std::string Refusal(const std::string& file, const std::optional<std::string>& encoding = std::nullopt) {
    try {
        ReadDataFile(file, encoding);
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(taken)";
}

// "пять" in code page 1251, as a Russian spreadsheet saves "CSV".
const std::string kFiveInCp1251 = "\xef\xff\xf2\xfc";

TEST(DataFileTest, BadFileIsRefusedNamingItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "the data file has no header row"},
        {"\r\n;;\n", "the data file has no header row"},
        {"Txt;expect\n", "data file line 1: a header row and no rows under it: nothing to send"},
        {"Txt;expect;\r\n;;\r\n", "data file line 1: a header row and no rows under it: nothing to send"},
        {"name;Tx\nx;y\n", "data file line 1: unknown column \"Tx\"; the nearest key is Txt"},
        {"Txt;;dwId\n", "data file line 1: column 2 has no name"},
        {" ;\t\n", "data file line 1: the header row names no column"},
        {"Txt;txt\n", "data file line 1: the column Txt is given twice"},
        {"Txt;dwId\na;1\nb\n", "data file line 3: 1 cells where the header has 2"},
        {"Txt;dwId\na;1;x\n", "data file line 2: 3 cells where the header has 2"},
        {"Txt;dwId;\na;1;;x\n", "data file line 2: 4 cells where the header has 2"},
        {"Txt,expect\na,x\n", "data file line 2: expect wants a signed 32-bit number, not \"x\""},
        {"Txt,expect\na,99999999999\n", "data file line 2: expect wants a signed 32-bit number, not \"99999999999\""},
        {"Txt\n\"a\n\nb\n", "data file line 2: a quoted field is never closed"},
        {"Txt\n\"a\"b\n", "data file line 2: text after a quoted field's closing quote"},
        {"Txt,Type\na,2\n", "data file line 2: Type wants 0 (a single send) or 1 (a batch message), not \"2\""},
    };
    for (const auto& [file, message] : cases) EXPECT_EQ(Refusal(file), message) << file;
    // Checked only where the test platform names a character that the record's code page lacks;
    // with none named there is nothing to refuse.
    if (!test::kCharacterTheRecordLacks.empty()) {
        EXPECT_EQ(Refusal("dwId;Txt\n1;a" + test::kCharacterTheRecordLacks + "\n"),
                  "data file line 2: Txt: the system's code page has no \"" + test::kCharacterTheRecordLacks + "\" (" +
                      test::kCodePointTheRecordLacks + ")");
    }
    // A cell is quoted as text, whatever the file's encoding.
    EXPECT_EQ(Refusal("Txt;expect\na;" + kFiveInCp1251 + "\n", "CP1251"),
              "data file line 2: expect wants a signed 32-bit number, not \"пять\"");
    // Just the beginning is compared, so the rest of the message may change without failing the
    // test.
    EXPECT_TRUE(Refusal("Txt\na\n", "NO-SUCH-ENCODING").starts_with("--encoding: the system knows no "));
    EXPECT_EQ(Refusal("Txt\na\n\xff\n", "UTF-8").substr(0, 20), "data file line 3: no");
}

// Every value comes back whole from the field the recording writes for it.
TEST(CsvFieldTest, EveryValueComesBackWhole) {
    // Each value holds something a CSV reader could take for its own: either separator, quotes,
    // line breaks, a lone CR, outer blanks, a byte order mark or a NUL. The last is 100005 bytes
    // long and has its line break and quote at the very end.
    const std::vector<std::string> values{"",
                                          "plain",
                                          "a,b",
                                          "a;b",
                                          "say \"hi\"",
                                          "\"",
                                          "l1\r\nl2",
                                          "cr\ralone",
                                          "\n",
                                          " blanks ",
                                          "\xEF\xBB\xBFmark",
                                          std::string("nul\0in", 6),
                                          std::string(100000, 'x') + "\n\"end"};
    for (const std::string& value : values) {
        // The header fixes the comma as separator, and "next" shows where the value ends: an
        // unquoted "a,b" would give three cells, and an unquoted line break a third record.
        const CsvTable table = ReadCsv("a,b\n" + CsvField(value) + ",next\n");
        ASSERT_EQ(table.records.size(), 2u) << value.substr(0, 20);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole long value; its
        // first 20 bytes are enough to tell which one it was.
        EXPECT_TRUE(table.records[1].fields == (std::vector<std::string>{value, "next"})) << value.substr(0, 20);
    }
}

// "Type" says how a recorded message is sent again: 0 a single send; 1, an empty cell or
// no column at all, a batch message.
TEST(DataFileTest, TypeColumnMarksSingleSends) {
    // The column is written "type" here, so this also shows that its name is matched without
    // regard to case.
    const DataFile file = ReadDataFile("type,Txt\n0,a\n1,b\n,c\n");
    // An assertion, not an expectation: the lines below index the rows and must not run on a
    // shorter list.
    ASSERT_EQ(file.rows.size(), 3u);
    EXPECT_EQ(file.keys, (std::vector<std::string_view>{"Txt"})) << "Type is no field of the message";
    EXPECT_TRUE(file.rows[0].single);
    EXPECT_FALSE(file.rows[1].single);
    EXPECT_FALSE(file.rows[2].single);
    EXPECT_FALSE(ReadDataFile("Txt\na\n").rows.at(0).single);
}

TEST(DataFileTest, RowsGiveNamesExpectationsAndTheRecordsBytes) {
    const test::RecordTextCase& cyrillic = test::kRecordTextCases.at(0);
    const DataFile file = ReadDataFile(
        " Name ;EXPECT;dwsessionstatus;Txt;\n"
        "first; 7 ;5;\"" +
        cyrillic.text +
        "\";\n"
        ";;;;\n"  // a spreadsheet's empty row: no message
        "\"\";;6;\"\"\n"
        "\"\";\"\";\"\";\"\"\n");  // every cell quoted and empty: a message of empty values
    // Keys come in the header's order but in the record's own spelling; Name and EXPECT steer the
    // sending and are not among them.
    EXPECT_EQ(file.keys, (std::vector<std::string_view>{"dwSessionStatus", "Txt"}));
    ASSERT_EQ(file.rows.size(), 3u);
    EXPECT_EQ(file.rows[0].line, 2u);
    EXPECT_EQ(file.rows[0].name, "first");
    EXPECT_EQ(file.rows[0].expect, 7) << "blanks around the number are no part of it";
    // The file's text is UTF-8, while the value is compared with the case's bytes, the form the
    // record stores.
    EXPECT_EQ(file.rows[0].values, (std::vector<std::pair<std::string_view, std::string>>{{"dwSessionStatus", "5"},
                                                                                          {"Txt", cyrillic.bytes}}));
    EXPECT_EQ(file.rows[1].line, 4u);
    EXPECT_EQ(file.rows[1].expect, std::nullopt) << "an empty expect cell leaves it to --expect";
    EXPECT_EQ(file.rows[2].line, 5u);
    // Empty values stay in the list under their keys; they are not dropped as if the columns were
    // absent.
    EXPECT_EQ(file.rows[2].values,
              (std::vector<std::pair<std::string_view, std::string>>{{"dwSessionStatus", ""}, {"Txt", ""}}));

    // A file in code page 1251: named by --encoding, or where nothing says otherwise taken
    // as the record's own bytes on Windows and refused on Linux.
    const std::string cp1251 = "Txt;name\n" + kFiveInCp1251 + ";" + kFiveInCp1251 + "\n";
    // The name comes out as UTF-8 and the Txt value as the record's bytes. The value is checked
    // against the same word read from a UTF-8 file, so the test holds whatever encoding the record
    // uses on this platform.
    const DataFile named = ReadDataFile(cp1251, "CP1251");
    EXPECT_EQ(named.rows.at(0).name, "пять");
    EXPECT_EQ(named.rows.at(0).values.at(0).second, ReadDataFile("Txt\nпять\n").rows.at(0).values.at(0).second);
    // A long Cyrillic cell: each of its bytes in code page 1251 is two in UTF-8.
    std::string longCp1251, longUtf8;
    // Both texts grow in each pass, to 80000 bytes in code page 1251 and 160000 in UTF-8, so a
    // conversion that expects its output to be no longer than its input would lose the end.
    for (int i = 0; i < 20000; ++i) longCp1251 += kFiveInCp1251, longUtf8 += "пять";
    EXPECT_EQ(ReadDataFile("Txt\n" + longCp1251 + "\n", "CP1251").rows.at(0).values.at(0).second,
              ReadDataFile("Txt\n" + longUtf8 + "\n").rows.at(0).values.at(0).second);
    if (kForeignTextIsTheRecordsBytes) {
        const DataFile taken = ReadDataFile(cp1251);
        EXPECT_EQ(taken.rows.at(0).values.at(0).second, kFiveInCp1251);
        EXPECT_EQ(taken.rows.at(0).name, "пять");
        EXPECT_EQ(Refusal("Txt;expect\na;" + kFiveInCp1251 + "\n"),
                  "data file line 2: expect wants a signed 32-bit number, not \"пять\"");
    } else {
        EXPECT_EQ(Refusal(cp1251),
                  "data file line 2: not UTF-8; save the file as UTF-8, or name its encoding (such as --encoding "
                  "CP1251)");
    }
}

}  // namespace
}  // namespace vorn::send
