#include <gtest/gtest.h>

#include <tuple>

#include "CountTexts.h"
#include "MessageSender.h"
#include "StatusTexts.h"
#include "SettingsKeys.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::TempFolder;
using test::WriteFile;

// Records every call, in order, with what the settings file held at each notification.
class FakeLink final : public MonitorLink {
public:
    MonitorHandle handle = 0;
    std::optional<std::int32_t> answer = 0;                 // none: the monitor gives no answer
    std::vector<std::optional<std::int32_t>> firstAnswers;  // given, in order, before `answer`
    std::vector<std::string> calls;
    std::vector<std::string> notifiedStatus;

    MonitorHandle FindMonitor() override {
        calls.push_back("find");
        return handle;
    }
    std::optional<std::int32_t> NotifyMonitor(MonitorHandle h) override {
        calls.push_back("notify " + std::to_string(h));
        notifiedStatus.push_back(OpenSettingsStore().ReadString(kMessageInfoSection, "dwSessionStatus", "?") + "/" +
                                 OpenSettingsStore().ReadString(kSenderTypeSection, kTypeKey, "?"));
        if (h == 0) return std::nullopt;
        if (firstAnswers.empty()) return answer;
        const std::optional<std::int32_t> first = firstAnswers.front();
        firstAnswers.erase(firstAnswers.begin());
        return first;
    }
};

// An outcome without its answer time, which no test can know.
using Seen = std::tuple<std::int32_t, MonitorHandle, std::int32_t, bool>;

// Keeps what each outcome showed, and says between messages whether to go on.
class FakeSupervisor final : public SendSupervisor {
public:
    std::vector<Seen> outcomes;
    int goOnAnswers = -1;  // how many times to say yes before saying no; -1: always yes
    int asked = 0;
    void ShowOutcome(const SendOutcome& o) override {
        outcomes.emplace_back(o.messageIndex, o.handle, o.result, o.answered);
    }
    bool GoOn() override {
        ++asked;
        return goOnAnswers < 0 || asked <= goOnAnswers;
    }
};

class MessageSenderTest : public testing::Test {
protected:
    MessageSenderTest() { sender_.LoadMessageInfo(rows_); }
    TempFolder folder_;
    FakeLink link_;
    FakeSupervisor supervisor_;
    RecordValues rows_;
    MessageSender sender_{link_, [] { return OpenSettingsStore(); }};
};

TEST(ParseCountTest, WholeNumbersElseZero) {
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"1", 1},   {"3", 3}, {" 12 ", 12}, {"+2", 2}, {"0", 0},
        {"-4", -4}, {"", 0},  {"abc", 0},   {"2x", 0}, {"99999999999", 0}};
    for (const auto& [text, count] : cases) EXPECT_EQ(ParseCount(text), count) << '"' << text << '"';
}

// The window's two status texts, also the ones vorn-send prints: the handle unsigned, the
// result signed; a message the monitor did not answer never shows a number, which would read
// as its answer, but one for which no monitor was found shows the platform's 0.
TEST(StatusTextsTest, CaptionThenTheNumber) {
    EXPECT_EQ(WindowHandleText(4000000000u), "Handle окна:4000000000");
    EXPECT_EQ(WindowHandleText(0), "Handle окна:0");
    EXPECT_EQ(ResultText(-5), "Выполнение SendMessage: -5");
    EXPECT_EQ(ResultText(2147483647), "Выполнение SendMessage: 2147483647");
    struct Case {
        MonitorHandle handle;
        bool answered, givenUp;
        std::int32_t result;
        const char* shown;
    };
    for (const Case& c : {Case{7, true, false, 0, "0"}, Case{7, true, false, -3, "-3"},
                          Case{7, false, false, 0, "нет ответа"}, Case{7, false, true, 0, "нет ответа"},
                          Case{0, false, false, 0, "0"}, Case{0, false, true, 0, "нет ответа"}}) {
        SendOutcome outcome;
        outcome.handle = c.handle;
        outcome.answered = c.answered;
        outcome.givenUp = c.givenUp;
        outcome.result = c.result;
        EXPECT_EQ(ResultText(outcome), std::string("Выполнение SendMessage: ") + c.shown)
            << c.handle << " answered " << c.answered << " given up " << c.givenUp;
    }
}

TEST_F(MessageSenderTest, SingleSendSavesThenFindsThenNotifiesOnce) {
    link_.handle = 4000000000u;  // shown unsigned
    link_.answer = -5;
    rows_.SetRowText("dwSessionStatus", "0,1,2");
    sender_.SendSingle(rows_, supervisor_);
    EXPECT_EQ(link_.calls, (std::vector<std::string>{"find", "notify 4000000000"}));
    EXPECT_EQ(link_.notifiedStatus, (std::vector<std::string>{"0/0"}));
    EXPECT_EQ(supervisor_.outcomes, (std::vector<Seen>{{0, 4000000000u, -5, true}}));
    EXPECT_EQ(supervisor_.asked, 0);
}

TEST_F(MessageSenderTest, BatchFindsSavesAndNotifiesTwicePerMessage) {
    link_.handle = 77;
    link_.answer = 2147483647;
    rows_.SetRowText("dwSessionStatus", "0,1,2");
    sender_.SendBatch("3", rows_, supervisor_);
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {"find", "notify 77", "notify 77"});
    EXPECT_EQ(link_.calls, expected);
    EXPECT_EQ(link_.notifiedStatus, (std::vector<std::string>{"0/1", "0/1", "1/1", "1/1", "2/1", "2/1"}));
    EXPECT_EQ(sender_.MsgIndex(), 2);
    EXPECT_EQ(supervisor_.outcomes,
              (std::vector<Seen>{{0, 77, 2147483647, true}, {1, 77, 2147483647, true}, {2, 77, 2147483647, true}}));
    EXPECT_EQ(supervisor_.asked, 2) << "asked between messages only";

    sender_.SendSingle(rows_, supervisor_);  // the index stays where the batch left it
    EXPECT_EQ(link_.notifiedStatus.back(), "2/0");
    EXPECT_EQ(supervisor_.outcomes.back(), (Seen{2, 77, 2147483647, true}));
}

TEST_F(MessageSenderTest, BatchWithoutMonitorStillSavesEveryMessage) {
    rows_.SetRowText("dwSessionStatus", "a,b,c");
    sender_.SendBatch("3", rows_, supervisor_);
    EXPECT_EQ(link_.notifiedStatus, (std::vector<std::string>{"a/1", "a/1", "b/1", "b/1", "c/1", "c/1"}));
    EXPECT_EQ(supervisor_.outcomes, (std::vector<Seen>{{0, 0, 0, false}, {1, 0, 0, false}, {2, 0, 0, false}}));
}

// A monitor that gives no answer: the message says so with the window's 0, and its first
// notification is not followed by a second that would wait as long.
TEST_F(MessageSenderTest, UnansweredNotificationIsNoAnswerAndNotRepeated) {
    link_.handle = 9;
    link_.answer = std::nullopt;
    sender_.SendBatch("2", rows_, supervisor_);
    EXPECT_EQ(link_.calls, (std::vector<std::string>{"find", "notify 9", "find", "notify 9"}));
    EXPECT_EQ(supervisor_.outcomes, (std::vector<Seen>{{0, 9, 0, false}, {1, 9, 0, false}}));
    sender_.SendSingle(rows_, supervisor_);
    EXPECT_EQ(supervisor_.outcomes.back(), (Seen{1, 9, 0, false}));
}

// A batch message is answered only when both its notifications are: the outcome is the
// second's, and a first one left unanswered is not followed by a second.
TEST_F(MessageSenderTest, BatchMessageIsAnsweredOnlyWhenBothNotificationsAre) {
    link_.handle = 9;
    struct Case {
        std::vector<std::optional<std::int32_t>> answers;
        std::size_t notifications;
        bool answered;
        std::int32_t result;
    };
    const std::vector<Case> cases{
        {{4, 6}, 2, true, 6}, {{4, std::nullopt}, 2, false, 0}, {{std::nullopt}, 1, false, 0}};
    for (const Case& c : cases) {
        link_.calls.clear();
        link_.firstAnswers = c.answers;
        supervisor_ = FakeSupervisor();
        sender_.SendBatch("1", rows_, supervisor_);
        EXPECT_EQ(link_.calls.size(), 1 + c.notifications) << c.answers.size();
        ASSERT_EQ(supervisor_.outcomes.size(), 1u);
        EXPECT_EQ(std::get<3>(supervisor_.outcomes[0]), c.answered) << c.answers.size();
        EXPECT_EQ(std::get<2>(supervisor_.outcomes[0]), c.result) << c.answers.size();
    }
}

// The batch asks between two messages whether to go on; no ends it there.
TEST_F(MessageSenderTest, BatchEndsWhereTheSupervisorSaysNo) {
    link_.handle = 5;
    struct Case {
        int yes;  // the answers before the first no
        std::size_t sent;
        int asked;
    };
    for (const Case c : {Case{0, 1, 1}, Case{1, 2, 2}, Case{2, 3, 2}}) {
        supervisor_ = FakeSupervisor();
        supervisor_.goOnAnswers = c.yes;
        sender_.SendBatch("3", rows_, supervisor_);
        EXPECT_EQ(supervisor_.outcomes.size(), c.sent) << c.yes;
        EXPECT_EQ(supervisor_.asked, c.asked) << c.yes;
        EXPECT_EQ(sender_.MsgIndex(), static_cast<std::int32_t>(c.sent) - 1) << c.yes;
    }
}

// The file's record against what the sender last loaded or saved: another program's
// write is seen, and whether the rows were edited meanwhile too; a save agrees anew.
TEST_F(MessageSenderTest, SeesAnotherProgramsChangeToTheRecord) {
    using Change = MessageSender::FileChange;
    EXPECT_EQ(sender_.CompareWithFile(rows_), Change::None);
    OpenSettingsStore().WriteString(kMessageInfoSection, "bComPortNumber", "7");
    EXPECT_EQ(sender_.CompareWithFile(rows_), Change::OnDisk);
    rows_.SetRowText("dwId", "mine");
    EXPECT_EQ(sender_.CompareWithFile(rows_), Change::OnBothSides);
    sender_.SaveMessageInfo(smSingle, rows_);
    EXPECT_EQ(sender_.CompareWithFile(rows_), Change::None);
    OpenSettingsStore().WriteString(kMultiSendSection, "INFILELIST", "a,b");  // not the record
    EXPECT_EQ(sender_.CompareWithFile(rows_), Change::None);
    sender_.LoadMessageInfo(rows_);
    EXPECT_EQ(rows_.RowText("bComPortNumber"), "1");
}

// A write that lands just after the load has read the file is a change the rows do not
// hold: the load agrees with the file as it read it, not with a later reading.
TEST_F(MessageSenderTest, WriteRightAfterTheLoadIsSeen) {
    int openings = 0;
    MessageSender sender{link_, [&openings] {
                             if (openings++ == 1)
                                 OpenSettingsStore().WriteString(kMessageInfoSection, "bComPortNumber", "7");
                             return OpenSettingsStore();
                         }};
    RecordValues rows;
    sender.LoadMessageInfo(rows);
    EXPECT_EQ(rows.RowText("bComPortNumber"), "1");
    EXPECT_EQ(sender.CompareWithFile(rows), MessageSender::FileChange::OnDisk);
}

TEST_F(MessageSenderTest, NoCountDoesNothing) {
    for (const std::string& count : test::kCountsThatSendNothing) {
        sender_.SendBatch(count, rows_, supervisor_);
        EXPECT_TRUE(link_.calls.empty()) << count;
        EXPECT_FALSE(std::filesystem::exists("VornSender.ini")) << count;
        EXPECT_TRUE(supervisor_.outcomes.empty()) << count;
    }
}

TEST_F(MessageSenderTest, RefusedSaveStopsBeforeAnyNotification) {
    WriteFile("VornSender.ini", "");
    test::MakeReadOnly("VornSender.ini");
    link_.handle = 5;
    EXPECT_THROW(sender_.SendBatch("2", rows_, supervisor_), VornError);
    EXPECT_EQ(link_.calls, (std::vector<std::string>{"find"}));
    EXPECT_EQ(sender_.MsgIndex(), 0);
    EXPECT_THROW(sender_.SendSingle(rows_, supervisor_), VornError);
    EXPECT_EQ(link_.calls.size(), 1u);
    EXPECT_TRUE(supervisor_.outcomes.empty());
}

}  // namespace
}  // namespace vorn
