// The text conversions of the window that need no display.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "CoreText.h"
#include "DateRowText.h"
#include "DateTimeText.h"
#include "ErrorBox.h"
#include "GridKeyRule.h"
#include "MemoRowText.h"
#include "ValueTip.h"

namespace vorn::ui {
namespace {

// Each pair is checked in both directions. A backslash is doubled only where the cell would
// otherwise read back as something else: "C:\new" holds a backslash and n, which would come back
// as a line break. A backslash before a real line break is doubled too, giving three backslashes
// and n.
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
    // Six characters: a plain letter, the backslash, the two letters that form escapes with it,
    // and the two line break characters themselves. Up to length five that makes 1 + 6 + 36 + 216
    // + 1296 + 7776 = 9331 texts.
    const std::string alphabet = "a\\nr\n\r";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 5; ++length) {
        // Only texts of the previous length are extended, or the shorter ones would be added again
        // each round. The new ones are gathered apart because growing `texts` while looping over
        // it would invalidate the loop.
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            if (text.size() == static_cast<std::size_t>(length - 1))
                for (const char c : alphabet) longer.push_back(text + c);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const std::string& text : texts) {
        const std::string cell = MemoCellText(text);
        EXPECT_EQ(cell.find_first_of("\r\n"), std::string::npos);
        // Stops at the first text that fails, since one broken rule could fail for thousands of
        // them.
        ASSERT_EQ(MemoTextFromCell(cell), text) << '"' << cell << '"';
    }
}

// The limit is four lines of kTipLineLength characters, and the ellipsis is added to the fourth
// line even when that line is full. Length counts characters, not UTF-8 bytes: in the last case
// the two-byte "ё" still fits as the final character and "ж" moves to the next line.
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
    // Converts calendar numbers to the tm fields, where months count from 0 and years from 1900:
    // February 2024 is tm_mon 1 and tm_year 124. A tm_isdst of -1 leaves daylight saving time
    // undecided.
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
    // At midnight the text holds the date alone, so its length marks where the time begins. Where
    // the form is "2024-02-29 14:31:15", the first ten characters go and " 14:31:15" is left.
    const std::string rest = withTime.substr(written(2024, 2, 29, 0, 0, 0).size());
    // With an empty rest, the cases below could not show that the text after the date is kept.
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
        // The assertion that follows guards the dereferences: past it, either both sides hold a
        // date or neither does.
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (!read) continue;
        EXPECT_EQ(read->year, c.read->year);
        EXPECT_EQ(read->month, c.read->month);
        EXPECT_EQ(read->day, c.read->day);
        EXPECT_EQ(read->rest, c.read->rest);
        // Writing the date back with its rest must give the very text that was read, in this
        // machine's form.
        EXPECT_EQ(RowDateText(read->year, read->month, read->day, read->rest), c.text);
    }
    // Choosing another day changes the date only; the time from the old text is carried over
    // unchanged.
    EXPECT_EQ(RowDateText(2025, 3, 1, rest), written(2025, 3, 1, 14, 31, 15));
    // A day that does not exist is no date: 29 February of a common year, 2100 among them
    // (divisible by 100, not by 400).
    const std::string leap = written(2024, 2, 29, 0, 0, 0);
    // The year is swapped in as text, which keeps the machine's own form. That needs all four
    // digits to be present: otherwise find gives npos and replace throws.
    ASSERT_NE(leap.find("2024"), std::string::npos);
    for (const char* year : {"2023", "2100"}) {
        std::string common = leap;
        common.replace(common.find("2024"), 4, year);
        EXPECT_FALSE(ReadRowDate(common).has_value()) << common;
    }
}

// The samples mix valid UTF-8 with bytes that are not, and each must come back unchanged. The last
// check asks for more than a round trip: valid UTF-8 must become the real characters, which a
// conversion of each byte to one character would fail.
TEST(CoreTextTest, KeepsEveryByteOfTheRecord) {
    const std::vector<std::string> texts{"", "plain", "Кол-во: «ё»", std::string("\xcf\xf0\xe8\xe2\xe5\xf2", 6),
                                         std::string("mixed \xff and ё\0", 14)};
    for (const std::string& text : texts) EXPECT_EQ(ToCore(FromCore(text)), text);
    EXPECT_EQ(FromCore("Кол-во:"), wxString(L"Кол-во:"));
}

// The rule compares the last character with the full stop, code 0x2E. "!" (0x21) and ")" (0x29)
// lie below it and get nothing, while "/" (0x2F), the very next code, gets one, as do digits and
// Cyrillic letters. An empty message stays empty.
TEST(ErrorBoxTextTest, FullStopAfterAnyCharacterAboveIt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Unable to write to ./VornSender.ini", "Unable to write to ./VornSender.ini."},
        {"Ends in a full stop.", "Ends in a full stop."},
        {"Ends in !", "Ends in !"},
        {"Ends in )", "Ends in )"},
        {"Ends in /", "Ends in /."},
        {"Ends in 0", "Ends in 0."},
        {"Ошибка", "Ошибка."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(wxString::FromUTF8(message)).utf8_string(), shown) << message;
}

// A batch is driven as the window drives it: each message counted as it ends, and ended by
// a stop asked for, the first message the monitor did not answer, or its last message. The
// end box says why and how many were sent, answered, not answered and without a monitor.
TEST(BatchRunTest, EndSaysWhyAndCountsEveryMessageSent) {
    struct Case {
        const char* name;
        std::int32_t count;
        // One letter a message, as each ends: answered, not answered ('n'), no monitor ('0'),
        // or given up before its record was saved ('g').
        std::string messages;
        std::optional<BatchEnd> stopAsked;  // with the last message under way
        BatchEnd end;
        const char* reason;
        std::int32_t sent, answered, notAnswered, noMonitor;
        long icon;
    };
    // A message counts as sent once its record is saved. In "aag" the third was given up before
    // that, so two were sent; in "aan" the third was saved, so three were sent and one went
    // unanswered. There the box names Escape, not the missing answer, as the reason. A batch that
    // runs to its end still gets the warning icon if a message found no monitor.
    const std::vector<Case> cases{
        {"all answered", 3, "aaa", {}, BatchEnd::Completed, "Пачка отправлена.", 3, 3, 0, 0, wxICON_INFORMATION},
        {"monitor killed in a call",
         300,
         std::string(223, 'a') + "n",
         {},
         BatchEnd::NotAnswered,
         "Пачка остановлена: монитор не ответил на сообщение 224.",
         224,
         223,
         1,
         0,
         wxICON_WARNING},
        {"no monitor stops nothing",
         4,
         "a00a",
         {},
         BatchEnd::Completed,
         "Пачка отправлена.",
         4,
         2,
         0,
         2,
         wxICON_WARNING},
        {"Escape", 10000, "aaaaa", BatchEnd::Escape, BatchEnd::Escape, "Пачка остановлена клавишей Esc.", 5, 5, 0, 0,
         wxICON_WARNING},
        {"Escape gives up a wait", 10000, "aan", BatchEnd::Escape, BatchEnd::Escape, "Пачка остановлена клавишей Esc.",
         3, 2, 1, 0, wxICON_WARNING},
        {"close during a lookup", 10, "aag", BatchEnd::Closed, BatchEnd::Closed, "Пачка остановлена закрытием окна.", 2,
         2, 0, 0, wxICON_WARNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchRun batch(c.count);
        std::optional<BatchEnd> end;
        for (std::size_t i = 0; i < c.messages.size() && !end; ++i) {
            // Builds the state in which the window would hand over a finished message. Handle 0
            // means no monitor was found, and 7 is just a handle that is not 0. A message without
            // a monitor is also unanswered, yet it must be counted under "no monitor" alone and
            // must not stop the batch.
            PendingMessage message;
            message.outcome.messageIndex = batch.TakeNext();
            const char kind = c.messages[i];
            message.saved = kind != 'g';
            message.outcome.handle = kind == '0' ? 0 : 7;
            message.outcome.answered = kind == 'a';
            message.outcome.givenUp = kind == 'g';
            // The stop arrives while the last message is still under way. It does not end the
            // batch by itself: the message is counted first, and EndAfter then reports the reason.
            if (i + 1 == c.messages.size() && c.stopAsked) batch.Stop(*c.stopAsked);
            // Read before Count, so the number is that of the message under way, starting from 1.
            EXPECT_TRUE(batch.Progress().utf8_string().starts_with("сообщение " + std::to_string(i + 1) + " из "));
            batch.Count(message);
            end = batch.EndAfter(message);
            // The end must come with the last letter of the case and not before, so a batch that
            // stops early or runs on fails here.
            EXPECT_EQ(end.has_value(), i + 1 == c.messages.size()) << "after message " << i + 1;
        }
        // Must stop the test on a mismatch, because the lines below dereference `end`.
        ASSERT_EQ(end, c.end);
        EXPECT_EQ(batch.EndText(*end).utf8_string(),
                  std::string(c.reason) + "\n\nОтправлено сообщений: " + std::to_string(c.sent) + " из " +
                      std::to_string(c.count) + "\nС ответом монитора: " + std::to_string(c.answered) +
                      "\nБез ответа: " + std::to_string(c.notAnswered) +
                      "\nМонитор не найден: " + std::to_string(c.noMonitor));
        EXPECT_EQ(batch.EndIcon(*end), c.icon);
    }

    // An error can strike after a message is taken but before it is counted. Progress then already
    // speaks of message 1, while the end box reports 0 of 10 sent. The error text brings its own
    // full stop, and none is added.
    BatchRun failed(10);
    failed.TakeNext();
    EXPECT_EQ(failed.Progress().utf8_string(), "сообщение 1 из 10: с ответом 0, без ответа 0, без монитора 0");
    EXPECT_EQ(failed.EndText(BatchEnd::Error, wxS("Unable to write to ./VornSender.ini.")).utf8_string(),
              "Пачка остановлена ошибкой: Unable to write to ./VornSender.ini.\n\nОтправлено сообщений: 0 из 10\n"
              "С ответом монитора: 0\nБез ответа: 0\nМонитор не найден: 0");
    EXPECT_EQ(failed.EndIcon(BatchEnd::Error), wxICON_ERROR);
}

// AltGr arrives as Ctrl+Alt and types a character; Ctrl alone is a shortcut.
TEST(GridKeyRuleTest, GridTakesItsOwnKeysAndShortcutsButNotTyping) {
    // `grid` is the expected answer: whether the grid handles the key press itself. For
    // GridKey::Other this takes Ctrl without Alt; an arrow belongs to the grid even with both
    // held.
    struct Case {
        GridKey key;
        bool control;
        bool alt;
        bool grid;
    };
    const std::vector<Case> cases{
        {GridKey::Other, false, false, false},  // a character
        {GridKey::Other, true, true, false},    // AltGr+character
        {GridKey::Other, true, false, true},    // Ctrl+letter
        {GridKey::Other, false, true, false},   // Alt alone goes to the menu
        {GridKey::Arrow, false, false, true},  {GridKey::Arrow, true, true, true},
        {GridKey::Escape, false, false, true}, {GridKey::Tab, false, false, true},
        {GridKey::F4, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridHandlesKeyDown(c.key, c.control, c.alt), c.grid)
            << static_cast<int>(c.key) << " ctrl " << c.control << " alt " << c.alt;
}

}  // namespace
}  // namespace vorn::ui
