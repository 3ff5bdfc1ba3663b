// The rows' texts, which need no display: the multi-line row's escapes, a long value's tip,
// the date rows' day and the rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DateRowText.h"
#include "DateTimeText.h"
#include "MemoRowText.h"
#include "ValueTip.h"

namespace vorn::ui {
namespace {

TEST(MemoRowTextTest, CellShowsLineBreaksAsEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"one\r\ntwo", "one\\r\\ntwo"},
        {"a\nb", "a\\nb"},
        {"C:\\temp\\x.in", "C:\\temp\\x.in"},  // a backslash that reads as nothing else stays single
        {"C:\\new", "C:\\\\new"},
        {"end\\", "end\\"},
        {"\\\n", "\\\\\\n"},
        {"tab\there", "tab\there"},
    };
    for (const auto& [text, cell] : cases) {
        EXPECT_EQ(MemoCellText(text), cell) << text;
        EXPECT_EQ(MemoTextFromCell(cell), text) << cell;
    }
}

// Every text over the characters that matter, up to five of them, survives the cell.
TEST(MemoRowTextTest, EveryTextComesBackFromItsCell) {
    const std::string alphabet = "a\\nr\n\r";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            if (text.size() == static_cast<std::size_t>(length - 1))
                for (const char c : alphabet) longer.push_back(text + c);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const std::string& text : texts) {
        const std::string cell = MemoCellText(text);
        EXPECT_EQ(cell.find_first_of("\r\n"), std::string::npos);
        ASSERT_EQ(MemoTextFromCell(cell), text) << '"' << cell << '"';
    }
}

TEST(ValueTipTest, CutToAFewShortLines) {
    const std::string line(kTipLineLength, 'x');
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"short", "short"},
        {"one\r\ntwo\nthree", "one\ntwo\nthree"},
        {line + "y", line + "\ny"},
        {std::string(kTipLineLength * kTipLines, 'x'), line + "\n" + line + "\n" + line + "\n" + line},
        {std::string(kTipLineLength * kTipLines + 1, 'x'), line + "\n" + line + "\n" + line + "\n" + line + "…"},
        {"1\n2\n3\n4\n5\n6", "1\n2\n3\n4…"},
        {"1\n2\n3\n4\n", "1\n2\n3\n4"},  // four whole lines: the last line break cuts nothing
        {"1\r\n2\r\n3\r\n4\r\n", "1\n2\n3\n4"},
        {"1\n2\n3\n4\n\n", "1\n2\n3\n4…"},
        {"1\n2\n3\n" + line + "\n", "1\n2\n3\n" + line},
        {std::string(kTipLineLength - 1, 'x') + "ёж", std::string(kTipLineLength - 1, 'x') + "ё\nж"},
    };
    for (const auto& [text, tip] : cases) EXPECT_EQ(ValueTip(wxString::FromUTF8(text)).utf8_string(), tip) << text;
}

// Dates are written here as the date defaults write them, whatever this machine's form.
TEST(DateRowTextTest, ReadsTheDayAndKeepsTheRest) {
    const auto written = [](int year, int month, int day, int hour, int minute, int second) {
        LocalTime t;
        t.fields = std::tm{};
        t.fields.tm_sec = second;
        t.fields.tm_min = minute;
        t.fields.tm_hour = hour;
        t.fields.tm_mday = day;
        t.fields.tm_mon = month - 1;
        t.fields.tm_year = year - 1900;
        t.fields.tm_isdst = -1;
        return DateTimeText(t);
    };
    const std::string withTime = written(2024, 2, 29, 14, 31, 15);
    const std::string rest = withTime.substr(written(2024, 2, 29, 0, 0, 0).size());
    ASSERT_FALSE(rest.empty());
    struct Case {
        std::string text;
        std::optional<RowDate> read;
    };
    const std::vector<Case> cases{
        {withTime, RowDate{2024, 2, 29, rest}},
        {written(1999, 12, 1, 0, 0, 0), RowDate{1999, 12, 1, ""}},
        {written(2024, 1, 31, 0, 0, 0) + " and more", RowDate{2024, 1, 31, " and more"}},
        {written(2000, 2, 29, 0, 0, 0), RowDate{2000, 2, 29, ""}},  // a leap year: divisible by 400
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<RowDate> read = ReadRowDate(c.text);
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (!read) continue;
        EXPECT_EQ(read->year, c.read->year);
        EXPECT_EQ(read->month, c.read->month);
        EXPECT_EQ(read->day, c.read->day);
        EXPECT_EQ(read->rest, c.read->rest);
        EXPECT_EQ(RowDateText(read->year, read->month, read->day, read->rest), c.text);
    }
    EXPECT_EQ(RowDateText(2025, 3, 1, rest), written(2025, 3, 1, 14, 31, 15));
    // A day that does not exist is no date: 29 February of a common year, 2100 among them
    // (divisible by 100, not by 400).
    const std::string leap = written(2024, 2, 29, 0, 0, 0);
    ASSERT_NE(leap.find("2024"), std::string::npos);
    for (const char* year : {"2023", "2100"}) {
        std::string common = leap;
        common.replace(common.find("2024"), 4, year);
        EXPECT_FALSE(ReadRowDate(common).has_value()) << common;
    }
}

}  // namespace
}  // namespace vorn::ui
