// The monitor link, both send commands and vorn-send against the platform's own
// stand-in monitor: on Linux over the session bus, on Windows its window under Wine.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <regex>

#include "CountTexts.h"
#include "StoreExpectations.h"
#include "MonitorFixture.h"
#include "JsonRecords.h"
#include "MarkedText.h"
#include "MessageSender.h"
#include "SendProgram.h"
#include "SettingsStore.h"
#include "StatusTexts.h"
#include "TestPlatform.h"
#include "UnansweringMonitor.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::StartMonitor;

using test::JsonRecords;
using test::MonitorTest;
using test::ReadFile;
using test::RunVornSend;
using test::WriteFile;

const std::string kHandle = kWindowHandleCaption;
const std::string kResult = kResultCaption;

// An outcome without its answer time, which no test can know.
using Seen = std::tuple<std::int32_t, MonitorHandle, std::int32_t, bool>;

// Keeps every outcome the commands show, in order.
class RecordingSupervisor final : public SendSupervisor {
public:
    std::vector<Seen> outcomes;
    void ShowOutcome(const SendOutcome& o) override {
        outcomes.emplace_back(o.messageIndex, o.handle, o.result, o.answered);
    }
};

class SendEndToEndTest : public MonitorTest {
protected:
    void SetUp() override {
        MonitorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sender_.LoadMessageInfo(rows_);
        rows_.SetRowText("dwSessionStatus", "0,1,2");
    }

    std::unique_ptr<MonitorLink> link_ = OpenMonitorLink();
    MessageSender sender_{*link_, [] { return OpenSettingsStore(); }};
    RecordValues rows_;
    RecordingSupervisor supervisor_;
};

TEST_F(SendEndToEndTest, NoMonitorShowsZeroInBothTexts) {
    EXPECT_EQ(link_->FindMonitor(), 0u);
    EXPECT_EQ(link_->NotifyMonitor(0), std::nullopt);
    sender_.SendSingle(rows_, supervisor_);
    sender_.SendBatch("3", rows_, supervisor_);
    EXPECT_EQ(supervisor_.outcomes,
              (std::vector<Seen>{{0, 0, 0, false}, {0, 0, 0, false}, {1, 0, 0, false}, {2, 0, 0, false}}));
    EXPECT_EQ(OpenSettingsStore().ReadString("SenderType", "Type", ""), "1");
    EXPECT_EQ(OpenSettingsStore().ReadString("MessageInfo", "dwSessionStatus", ""), "2");
}

TEST_F(SendEndToEndTest, RunningMonitorGivesItsHandleAndItsSignedResult) {
    for (const std::int32_t result : {0, 42, -7, INT_MIN, INT_MAX}) {
        const auto monitor = StartMonitor({"--result", std::to_string(result)});
        const MonitorHandle handle = link_->FindMonitor();
        EXPECT_EQ(handle, monitor->Handle());
        EXPECT_EQ(link_->NotifyMonitor(handle), result);
        EXPECT_EQ(monitor->Stop(), 0) << monitor->Errors();
        const auto blocks = monitor->Blocks();
        ASSERT_EQ(blocks.size(), 1u) << result;
        EXPECT_NE(blocks[0].at("heading").find("message 1026 (0x402)  wParam 0  lParam 0"), std::string::npos)
            << blocks[0].at("heading");
    }
}

TEST_F(SendEndToEndTest, RestartedMonitorIsFoundUnderItsNewHandleAndTheOldOneReachesNobody) {
    auto first = StartMonitor({"--result", "1"}, "first.out");
    const MonitorHandle oldHandle = link_->FindMonitor();
    EXPECT_EQ(oldHandle, first->Handle());
    EXPECT_EQ(link_->NotifyMonitor(oldHandle), 1);
    EXPECT_EQ(first->Stop(), 0);
    EXPECT_EQ(link_->FindMonitor(), 0u);

    const auto second = StartMonitor({"--result", "2"}, "second.out");
    EXPECT_EQ(link_->NotifyMonitor(oldHandle), std::nullopt);
    const MonitorHandle newHandle = link_->FindMonitor();
    EXPECT_EQ(newHandle, second->Handle());
    EXPECT_NE(newHandle, oldHandle);
    EXPECT_EQ(link_->NotifyMonitor(newHandle), 2);
    EXPECT_EQ(second->Stop(), 0);
    EXPECT_EQ(second->Blocks().size(), 1u);  // the stale handle's message never reached it
}

TEST_F(SendEndToEndTest, SingleSendShowsTheMonitorsHandleAndSignedResult) {
    const auto monitor = StartMonitor({"--result", "-7"});
    sender_.SendSingle(rows_, supervisor_);
    EXPECT_EQ(supervisor_.outcomes, (std::vector<Seen>{{0, monitor->Handle(), -7, true}}));
    EXPECT_EQ(monitor->Stop(), 0);
    const auto blocks = monitor->Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].at("Type"), "0");
    EXPECT_EQ(blocks[0].at("dwSessionStatus"), "0");
}

// There is no time-out: a monitor that takes its time is waited for, and its answer shown.
TEST_F(SendEndToEndTest, SlowMonitorIsWaitedFor) {
    const auto monitor = StartMonitor({"--result", "9", "--delay", "2000"});
    sender_.SendSingle(rows_, supervisor_);
    EXPECT_EQ(supervisor_.outcomes, (std::vector<Seen>{{0, monitor->Handle(), 9, true}}));
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(monitor->Blocks().size(), 1u);
}

TEST_F(SendEndToEndTest, BatchOfThreeNotifiesTwicePerSavedMessage) {
    WriteFile("VornSender.ini", "[MULTISEND]\nINFILELIST=a,b,c\n");
    const auto monitor = StartMonitor({"--result", "3", "--exit-after", "6"});
    const MonitorHandle handle = monitor->Handle();
    sender_.SendBatch("3", rows_, supervisor_);
    EXPECT_EQ(monitor->Wait(), 0) << "the monitor ends by itself after six notifications";
    const auto blocks = monitor->Blocks();
    ASSERT_EQ(blocks.size(), 6u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].at("Type"), "1") << i;
        EXPECT_EQ(blocks[i].at("dwSessionStatus"), std::to_string(i / 2)) << i;
        EXPECT_EQ(blocks[i].at("Txt"), std::string(1, "abc"[i / 2])) << i;
        EXPECT_EQ(blocks[i].at("dwTranzCounter"), "1") << i;
    }
    EXPECT_EQ(supervisor_.outcomes,
              (std::vector<Seen>{{0, handle, 3, true}, {1, handle, 3, true}, {2, handle, 3, true}}));
}

// On Windows this needs an unprivileged user: Wine run as root writes read-only files
// (scripts/wine-run sees to it).
TEST_F(SendEndToEndTest, ReadOnlySettingsFileStopsBeforeAnyNotification) {
    WriteFile("VornSender.ini", "");
    test::MakeReadOnly("VornSender.ini");
    const auto monitor = StartMonitor({});
    for (const bool batch : {true, false}) {
        test::ExpectVornError(
            [&] { batch ? sender_.SendBatch("2", rows_, supervisor_) : sender_.SendSingle(rows_, supervisor_); },
            test::kRefusedWriteMessage);
    }
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_TRUE(monitor->Blocks().empty());
    EXPECT_TRUE(supervisor_.outcomes.empty());
}

TEST_F(SendEndToEndTest, NoCountDoesNothing) {
    const auto monitor = StartMonitor({});
    for (const std::string& count : test::kCountsThatSendNothing) sender_.SendBatch(count, rows_, supervisor_);
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_TRUE(monitor->Blocks().empty());
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
    EXPECT_TRUE(supervisor_.outcomes.empty());
}

// vorn-send: the same commands from a script. The monitor's --json lines show each
// record byte for byte.

using Records = std::vector<std::map<std::string, std::string>>;

std::string StatusLines(MonitorHandle handle, std::int32_t result) {
    return kHandle + std::to_string(handle) + "\n" + kResult + std::to_string(result) + "\n";
}

// A monitor found that gave no answer: never a number, which would read as its answer.
std::string NoAnswerLines(MonitorHandle handle) {
    return kHandle + std::to_string(handle) + "\n" + kResult + "нет ответа\n";
}

std::string Stored(std::string_view key) { return test::Stored("MessageInfo", key); }

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// vorn-send's JSON lines without their answer times, which no test can know, nor their
// names, "message i" here; each line must have both. The summary that ends the output is
// left out.
Records JsonOutcomes(const std::string& output) {
    const std::size_t summary = output.rfind("{\"summary\":");
    EXPECT_NE(summary, std::string::npos) << "no summary at the end";
    Records records = JsonRecords(output.substr(0, summary == std::string::npos ? output.size() : summary));
    for (auto& record : records) {
        EXPECT_EQ(record.count("ms"), 1u);
        record.erase("ms");
        EXPECT_EQ(record.count("name"), 1u);
        record.erase("name");
    }
    return records;
}

Records::value_type Outcome(std::int32_t message, MonitorHandle handle, std::int32_t result, bool answered = true) {
    return {{"message", std::to_string(message)},
            {"handle", std::to_string(handle)},
            {"result", std::to_string(result)},
            {"answered", answered ? "true" : "false"}};
}

class VornSendTest : public MonitorTest {};

TEST_F(VornSendTest, SingleSendPrintsTheWindowsTwoStatusLines) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwSessionStatus=0,1,2\nTxt=kept\n");
    const auto monitor = StartMonitor({"--json", "--result", "-7"});
    const auto plain = RunVornSend({"--set", "DWID=typed"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, StatusLines(monitor->Handle(), -7));
    const auto json = RunVornSend({"--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(JsonOutcomes(json.out), Records({Outcome(0, monitor->Handle(), -7)}));
    EXPECT_EQ(monitor->Stop(), 0);
    const Records records = JsonRecords(monitor->Output());
    ASSERT_EQ(records.size(), 2u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].at("number"), std::to_string(i + 1));
        EXPECT_EQ(records[i].at("message"), "1026");
        EXPECT_EQ(records[i].at("wParam"), "0");
        EXPECT_EQ(records[i].at("lParam"), "0");
        EXPECT_EQ(records[i].at("Type"), "0");
        EXPECT_EQ(records[i].at("dwSessionStatus"), "0");
        EXPECT_EQ(records[i].at("Txt"), "kept");
        EXPECT_EQ(records[i].at("wIssuerId"), "4000");
        EXPECT_EQ(records[i].size(), 6u + 27u);
    }
    EXPECT_EQ(records[0].at("dwId"), "typed") << "the key matched as the store matches it";
    EXPECT_EQ(records[1].at("dwId"), "typed") << "the file keeps what was set, as the window's save does";
}

TEST_F(VornSendTest, BatchOfThreeFollowsBothListsWithTwoNotificationsEach) {
    WriteFile("VornSender.ini", "[MULTISEND]\nINFILELIST=a,b,c\n");
    const auto monitor = StartMonitor({"--json", "--result", "3", "--exit-after", "6"});
    const MonitorHandle handle = monitor->Handle();
    const auto run = RunVornSend({"--count", "3", "--set", "dwSessionStatus=10,11,12", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(monitor->Wait(), 0) << "the monitor ends by itself after six notifications";
    EXPECT_EQ(JsonOutcomes(run.out), Records({Outcome(0, handle, 3), Outcome(1, handle, 3), Outcome(2, handle, 3)}));
    EXPECT_TRUE(
        run.err.starts_with("vorn-send: 3 messages: 3 passed, 0 failed, 0 not answered\n"
                            "vorn-send: answer time: min "))
        << run.err;
    const Records records = JsonRecords(monitor->Output());
    ASSERT_EQ(records.size(), 6u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].at("Type"), "1");
        EXPECT_EQ(records[i].at("dwSessionStatus"), std::to_string(10 + i / 2));
        EXPECT_EQ(records[i].at("Txt"), std::string(1, "abc"[i / 2]));
    }
}

// Values reach the monitor byte for byte, typed (--set) or from a file (--set-file).
TEST_F(VornSendTest, SetAndSetFileReachTheMonitorByteForByte) {
    std::string long3000;
    for (int i = 0; long3000.size() < 3000; ++i) long3000 += "item " + std::to_string(i) + "=x;";
    long3000.resize(3000);
    const std::vector<std::string> typed{
        "first line\r\nsecond line\nthird\r",
        "a=b;c ;d=e ; not a comment, nor [a section]",
        long3000,
        "  padded and \"quoted\"  ",
        "C:\\dir with blanks\\\"odd\"\\",
        "",
    };
    // Bytes that a command line may not carry on every platform come only from files.
    std::vector<std::string> fromFiles = typed;
    static constexpr char kOddBytes[] = "\xd0\x9a\xd0\xb8\xd1\x80\0NUL\xff\xfe end";  // Cyrillic, NUL, not UTF-8
    fromFiles.emplace_back(kOddBytes, sizeof kOddBytes - 1);
    const auto monitor = StartMonitor({"--json"});
    for (std::size_t i = 0; i < fromFiles.size(); ++i) {
        SCOPED_TRACE(i);
        WriteFile("value.bin", fromFiles[i]);
        std::vector<std::string> args{"--set-file", "Txt=value.bin"};
        if (i < typed.size()) args.insert(args.end(), {"--set", "wTerminalId=" + typed[i]});
        const auto run = RunVornSend(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const Records records = JsonRecords(monitor->OutputOfLines(i + 1));
        ASSERT_EQ(records.size(), i + 1);
        // The monitor shows the record's text; the bytes that are no text are checked in the file.
        if (i < typed.size())
            EXPECT_EQ(records[i].at("Txt"), fromFiles[i]);
        else
            EXPECT_EQ(Stored("Txt"), fromFiles[i]);
        // The file keeps the last typed value for the cases that come only from files.
        EXPECT_EQ(records[i].at("wTerminalId"), typed[std::min(i, typed.size() - 1)]);
    }
    EXPECT_EQ(monitor->Stop(), 0);
}

// A typed value is text whatever the system's code page: it reaches the file in the
// record's encoding and the monitor shows it as typed, in JSON and in its report. A
// character the record cannot carry stops the command before anything is saved.
TEST_F(VornSendTest, TypedCyrillicReachesTheMonitorAndAMissingCharacterIsAUsageError) {
    const test::RecordTextCase& cyrillic = test::kRecordTextCases.at(0);
    const auto json = StartMonitor({"--json"});
    const auto run = RunVornSend({"--set", "wTerminalId=" + cyrillic.text});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Stored("wTerminalId"), cyrillic.bytes);
    EXPECT_EQ(json->Stop(), 0);
    const Records records = JsonRecords(json->Output());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("wTerminalId"), cyrillic.text);

    const auto report = StartMonitor({}, "report.out");
    EXPECT_EQ(RunVornSend({}).exitCode, 0);
    EXPECT_EQ(report->Stop(), 0);
    const auto blocks = report->Blocks();
    ASSERT_EQ(blocks.size(), 1u) << report->Output();
    EXPECT_EQ(blocks[0].at("wTerminalId"), cyrillic.text);

    const std::string before = ReadFile("VornSender.ini");
    const auto missing = RunVornSend({"--set", "Txt=a" + test::kCharacterTheRecordLacks + "b"});
    if (test::kCharacterTheRecordLacks.empty()) return;
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.starts_with("vorn-send: --set Txt: the system's code page has no \"" +
                                        test::kCharacterTheRecordLacks + "\" (" + test::kCodePointTheRecordLacks +
                                        ")\n"))
        << missing.err;
    EXPECT_EQ(ReadFile("VornSender.ini"), before);
}

// The count is read as the count box reads its text: what is no positive number sends nothing.
// "", 0 and negative numbers send nothing, as the count box does; a text that is no whole
// number is a usage error, where the count box would have sent nothing as well.
TEST_F(VornSendTest, CountThatIsNoPositiveNumberSendsAndSavesNothing) {
    const auto monitor = StartMonitor({"--json"});
    for (const std::string& count : test::kCountsThatSendNothing) {
        SCOPED_TRACE(count);
        const auto run = RunVornSend({"--count", count});
        const bool wholeNumber = count.find_first_not_of(" +-0123456789") == std::string::npos;
        EXPECT_EQ(run.exitCode, wholeNumber ? 0 : 2) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(monitor->Output(), "");
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
}

TEST_F(VornSendTest, WithoutAMonitorEveryRecordIsSavedAndTheExitCodeIs1) {
    const auto batch = RunVornSend({"--count", "2", "--set", "dwSessionStatus=5 6"});
    EXPECT_EQ(batch.exitCode, 1) << batch.err;
    EXPECT_EQ(batch.out, StatusLines(0, 0) + StatusLines(0, 0));
    EXPECT_EQ(OpenSettingsStore().ReadString("SenderType", "Type", ""), "1");
    EXPECT_EQ(Stored("dwSessionStatus"), "6");
    EXPECT_NE(batch.err.find("vorn-send: " + std::string(test::kNoMonitorSaid) + "\n"), std::string::npos) << batch.err;
    EXPECT_EQ(batch.err.find('\r'), std::string::npos) << "a progress line into a file";
    const auto single = RunVornSend({"--set", "Txt=alone"});
    EXPECT_EQ(single.exitCode, 1) << single.err;
    EXPECT_EQ(single.out, StatusLines(0, 0));
    EXPECT_EQ(single.err, "vorn-send: " + std::string(test::kNoMonitorSaid) + "\n") << "said, once";
    EXPECT_EQ(OpenSettingsStore().ReadString("SenderType", "Type", ""), "0");
    EXPECT_EQ(Stored("Txt"), "alone");
}

TEST_F(VornSendTest, ReadOnlySettingsFileExits3AndNotifiesNoOne) {
    const std::string before = "[MessageInfo]\r\ndwId=5\r\n";
    WriteFile("VornSender.ini", before);
    test::MakeReadOnly("VornSender.ini");
    const auto monitor = StartMonitor({"--json"});
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--count", "2"}, {"--save-only"}}) {
        const auto run = RunVornSend(args);
        SCOPED_TRACE(args.empty() ? "single" : args[0]);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(FirstLine(run.err), "vorn-send: " + std::string(test::kRefusedWriteMessage) + "\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(monitor->Output(), "");
    EXPECT_EQ(ReadFile("VornSender.ini"), before);
}

// Where the platform's store cannot keep a value whole, such a value stops the command
// before the file is touched or the monitor told; the longest it keeps goes through.
TEST_F(VornSendTest, ValueTooLongToKeepExits3AndTouchesNothing) {
    if (test::kLongestKeptValue == std::string::npos) GTEST_SKIP() << "this platform keeps values of any length";
    const std::string before = "[MessageInfo]\r\ndwId=5\r\n";
    WriteFile("VornSender.ini", before);
    WriteFile("long.txt", std::string(test::kLongestKeptValue + 1, 'x'));
    WriteFile("longest.txt", std::string(test::kLongestKeptValue, 'y'));
    const auto monitor = StartMonitor({"--json"});
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--count", "2"}, {"--save-only"}}) {
        std::vector<std::string> tooLong = args;
        tooLong.insert(tooLong.end(), {"--set-file", "Txt=long.txt"});
        const auto run = RunVornSend(tooLong);
        SCOPED_TRACE(args.empty() ? "single" : args[0]);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(FirstLine(run.err), "vorn-send: " + std::string(test::kRefusedWriteMessage) + "\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadFile("VornSender.ini"), before);
    const auto longest = RunVornSend({"--set-file", "Txt=longest.txt"});
    EXPECT_EQ(longest.exitCode, 0) << longest.err;
    EXPECT_EQ(monitor->Stop(), 0);
    const Records records = JsonRecords(monitor->Output());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("Txt"), std::string(test::kLongestKeptValue, 'y'));
}

// A save refused in the middle of a batch or a data run stops the run with 3, also when
// the message before it found no monitor, which alone would give 1; the report has the
// message that was sent, the refusal, and the rest as skipped.
TEST_F(VornSendTest, SaveRefusedInTheMiddleOfARunExits3) {
    // The second item of Txt's list is one the store refuses: no UTF-8 for a UTF-16LE
    // file, or too long where the platform's store has a limit.
    std::string why;  // the second line that says why
    if (test::kLongestKeptValue == std::string::npos) {
        WriteFile("VornSender.ini", test::WithMark(test::kUtf16LeMark, "[MessageInfo]\r\n"));
        WriteFile("txt.bin", "a,\xff");
        why = "a value does not fit the file's encoding (UTF-16)";
    } else {
        WriteFile("txt.bin", "a," + std::string(test::kLongestKeptValue + 1, 'x'));
        why = "a value is longer than the settings file can keep";
    }
    const std::string where = (std::filesystem::current_path() / "VornSender.ini").string();
    WriteFile("rows.csv", "name;dwId\nfirst;1\nsecond;2\nthird;3\n");
    const std::vector<std::string> common{"--set-file", "Txt=txt.bin", "--report", "r.xml"};
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{{"--count", "3"}, {"message 0", "message 1", "message 2"}},
                          Case{{"--data", "rows.csv"}, {"first", "second", "third"}}}) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), common.begin(), common.end());
        const auto run = RunVornSend(args);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_EQ(run.out, StatusLines(0, 0));
        EXPECT_EQ(run.err, "vorn-send: " + std::string(test::kRefusedWriteMessage) + "\nvorn-send: why: " + why +
                               "; the file: " + where + "\nvorn-send: " + test::kNoMonitorSaid +
                               "\n"
                               "vorn-send: 3 messages: 0 passed, 0 failed, 0 not answered, 1 without a monitor, 1 "
                               "refused at the save, 1 skipped\n"
                               "vorn-send: answer time: no message was answered\n");
        const std::string report = ReadFile("r.xml");
        EXPECT_NE(report.find("tests=\"3\" failures=\"0\" errors=\"2\" skipped=\"1\""), std::string::npos) << report;
        for (const std::string& name : c.names) EXPECT_NE(report.find("name=\"" + name + "\""), std::string::npos);
        const std::string reader = test::JunitReaderSays(std::filesystem::absolute("r.xml"));
        if (!reader.empty()) {
            EXPECT_EQ(reader, c.names[0] + ": error\n" + c.names[1] + ": error\n" + c.names[2] + ": skipped\n");
        }
    }
}

// A monitor found but silent, or answering with an error, is no pass: exit code 5, said
// on standard error, "answered": false, an error in the report; --timeout ends the wait
// for one that never answers, and the first such message ends the run, the rest skipped.
TEST_F(VornSendTest, MonitorThatGivesNoAnswerExits5) {
    for (const test::NoAnswerKind kind : test::kNoAnswerKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const test::UnansweringMonitor monitor(kind);
        const auto run =
            RunVornSend({"--count", "2", "--expect", "0", "--timeout", "1", "--json", "--report", "r.xml"});
        EXPECT_EQ(run.exitCode, 5) << run.err;
        Records expected{Outcome(0, monitor.Handle(), 0, false)};
        for (auto& outcome : expected) outcome.insert({{"expected", "0"}, {"passed", "false"}});
        EXPECT_EQ(JsonOutcomes(run.out), expected);
        EXPECT_TRUE(
            run.err.starts_with("vorn-send: message 0: the monitor did not answer\n"
                                "vorn-send: 2 messages: 0 passed, 0 failed, 1 not answered, 1 skipped\n"))
            << run.err;
        const std::string report = ReadFile("r.xml");
        EXPECT_NE(report.find("errors=\"1\" skipped=\"1\""), std::string::npos) << report;
        EXPECT_NE(report.find("<error type=\"not answered\" message=\"the monitor did not answer\"/>"),
                  std::string::npos);

        const auto bail = RunVornSend({"--count", "3", "--timeout", "1", "--bail", "--report", "r.xml"});
        EXPECT_EQ(bail.exitCode, 5) << bail.err;
        EXPECT_EQ(bail.out, NoAnswerLines(monitor.Handle()));
        EXPECT_NE(bail.err.find("vorn-send: 3 messages: 0 passed, 0 failed, 1 not answered, 2 skipped\n"),
                  std::string::npos)
            << bail.err;
        EXPECT_NE(ReadFile("r.xml").find("skipped=\"2\""), std::string::npos);
    }
}

// A monitor that answers, but later than --timeout allows, leaves its message unanswered;
// one within the time-out is heard.
TEST_F(VornSendTest, AnswerLaterThanTheTimeOutIsNoAnswer) {
    const auto monitor = StartMonitor({"--json", "--result", "6", "--delay", "2000"});
    const auto late = RunVornSend({"--timeout", "1", "--json"});
    EXPECT_EQ(late.exitCode, 5) << late.err;
    EXPECT_EQ(JsonOutcomes(late.out), Records({Outcome(0, monitor->Handle(), 0, false)}));

    // A batch ends at the message not answered in time: nothing more is saved under a
    // monitor that may still read the file for it.
    const auto start = std::chrono::steady_clock::now();
    const auto batch = RunVornSend({"--count", "3", "--set", "dwSessionStatus=5,6,7", "--timeout", "1", "--json"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(batch.exitCode, 5) << batch.err;
    EXPECT_EQ(JsonOutcomes(batch.out), Records({Outcome(0, monitor->Handle(), 0, false)}));
    EXPECT_NE(batch.err.find("3 messages: 0 passed, 0 failed, 1 not answered, 2 skipped"), std::string::npos)
        << batch.err;
    EXPECT_EQ(Stored("dwSessionStatus"), "5") << "the next message was saved under the monitor";
    EXPECT_GE(took, std::chrono::seconds(1));
    EXPECT_LT(took, std::chrono::seconds(15)) << "a message after the one not answered";
    const auto inTime = RunVornSend({"--timeout", "60", "--json"});
    EXPECT_EQ(inTime.exitCode, 0) << inTime.err;
    EXPECT_EQ(JsonOutcomes(inTime.out), Records({Outcome(0, monitor->Handle(), 6)}));
    EXPECT_EQ(monitor->Stop(), 0);
}

// --max-time bounds the whole run, where no --timeout bounds a wait: the message under way
// is given up, the rest skipped, exit code 5; the JSON output ends with the summary.
TEST_F(VornSendTest, MaxTimeBoundsTheWholeRun) {
    const auto monitor = StartMonitor({"--json", "--delay", "600000"});  // answers long after the test
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunVornSend({"--count", "3", "--max-time", "1", "--json", "--report", "r.xml"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_GE(took, std::chrono::seconds(1));
    EXPECT_LT(took, std::chrono::seconds(15));
    EXPECT_EQ(JsonOutcomes(run.out), Records({Outcome(0, monitor->Handle(), 0, false)}));
    EXPECT_TRUE(
        run.out.ends_with("{\"summary\":{\"messages\":3,\"passed\":0,\"failed\":0,\"notAnswered\":1,"
                          "\"withoutMonitor\":0,\"refused\":0,\"skipped\":2,\"answerMs\":null}}\n"))
        << run.out;
    EXPECT_NE(run.err.find("vorn-send: the run took longer than --max-time allows: the rest is skipped\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(ReadFile("r.xml").find("errors=\"1\" skipped=\"2\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("r.xml.part"));
}

// A data file from standard input: "--data -".
TEST_F(VornSendTest, DataFromStandardInput) {
    const auto monitor = StartMonitor({"--json", "--result", "4"});
    WriteFile("piped.csv", "name;dwId;expect\nfirst;11;4\nsecond;12;4\n");
    const auto run = RunVornSend({"--data", "-", "--json", "--report", "r.xml"}, "", "piped.csv");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(JsonRecords(run.out.substr(0, run.out.rfind("{\"summary\""))).at(1).at("name"), "second");
    EXPECT_NE(ReadFile("r.xml").find("classname=\"stdin\""), std::string::npos);
    EXPECT_EQ(monitor->Stop(), 0);
    const Records seen = JsonRecords(monitor->Output());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].at("dwId"), "12");
}

// --bail ends a run at the first message that does not pass, --delay only spaces them.
TEST_F(VornSendTest, BailStopsAtTheFirstUnexpectedAnswer) {
    const auto monitor = StartMonitor({"--json", "--result", "0,0,5"});
    const auto run = RunVornSend({"--count", "3", "--expect", "0", "--bail", "--delay", "1", "--report", "r.xml"});
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_EQ(run.out, StatusLines(monitor->Handle(), 0) + StatusLines(monitor->Handle(), 5));
    EXPECT_TRUE(
        run.err.starts_with("vorn-send: message 1: answered 5, expected 0\n"
                            "vorn-send: 3 messages: 1 passed, 1 failed, 0 not answered, 1 skipped\n"))
        << run.err;
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(JsonRecords(monitor->Output()).size(), 4u) << "two notifications for each of two messages";
    const std::string reader = test::JunitReaderSays(std::filesystem::absolute("r.xml"));
    if (!reader.empty()) {
        EXPECT_EQ(reader, "message 0: passed\nmessage 1: failure\nmessage 2: skipped\n");
    }
}

// What a recording monitor was notified of, sent again from its recording to another
// monitor: every notification reads the same record, byte for byte, and in the same
// mode: a batch of 3 over a list, a single send, and a long value with line breaks (1 MB,
// or where the platform's store keeps less, half of that: the file holds each line break
// as an escape of two characters).
TEST_F(VornSendTest, RecordingSentAgainGivesEveryNotificationTheSameRecord) {
    std::string big;
    for (int i = 0; big.size() < std::min<std::size_t>(std::size_t{1} << 20, test::kLongestKeptValue / 2); ++i)
        big += "line " + std::to_string(i) + ", \"quoted\";\r\n";
    WriteFile("big.txt", big);
    const auto recorded = [&] {
        const auto monitor = StartMonitor({"--json", "--record", "rec.csv", "--result", "3"});
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--count", "3", "--set", "dwSessionStatus=7,8,9"},
              std::vector<std::string>{"--set", "dwId=single"},
              std::vector<std::string>{"--set-file", "Txt=big.txt"}}) {
            const auto run = RunVornSend(args);
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
        EXPECT_EQ(monitor->Stop(), 0);
        return JsonRecords(monitor->Output());
    }();
    ASSERT_EQ(recorded.size(), 3u * 2 + 1 + 1);
    EXPECT_EQ(recorded[0].at("dwSessionStatus"), "7");
    EXPECT_EQ(recorded[7].at("Txt"), big);

    const auto monitor = StartMonitor({"--json", "--result", "3"});
    const auto run = RunVornSend({"--data", "rec.csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(monitor->Stop(), 0);
    const Records replayed = JsonRecords(monitor->Output());
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        for (const auto& [key, value] : recorded[i]) {
            if (key == "number" || key == "time") continue;
            EXPECT_TRUE(replayed[i].at(key) == value) << "notification " << i + 1 << ", " << key;
        }
    }
}

// --delay waits between two messages, not before the first or after the last.
TEST_F(VornSendTest, DelaySpacesTheMessages) {
    const auto monitor = StartMonitor({"--json"});
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunVornSend({"--count", "3", "--delay", "300"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(took, std::chrono::milliseconds(600));
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(JsonRecords(monitor->Output()).size(), 6u);
}

// Nothing is sent that cannot be reported: a report that cannot be made, or that names
// the data file, stops the run before it starts (2, the data file untouched); a report or
// output that cannot be written whole fails the run (3).
TEST_F(VornSendTest, ReportAndOutputThatCannotBeWrittenAreNoPass) {
    const auto monitor = StartMonitor({"--json"});
    WriteFile("rows.csv", "Txt\na\n");
    std::filesystem::create_directory("sub");
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
        {{"--report", "no such folder/r.xml"},
         "cannot write the report \"no such folder/r.xml\": No such file or directory"},
        {{"--data", "rows.csv", "--report", "rows.csv"}, "--report names the data file \"rows.csv\""},
        {{"--data", "rows.csv", "--report", "sub/../rows.csv"}, "--report names the data file \"rows.csv\""},
    };
    for (const auto& [args, message] : refused) {
        SCOPED_TRACE(message);
        const auto run = RunVornSend(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "vorn-send: " + message + "\nTry 'vorn-send --help' for more information.\n");
    }
    EXPECT_EQ(ReadFile("rows.csv"), "Txt\na\n");
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
    // Nor the settings file that the run reads and writes: through -C, by another path to
    // it, or before it is there.
    std::filesystem::create_directory("other");
    const std::string kept = "; by hand\n[MULTISEND]\nINFILELIST=a,b\n";
    WriteFile("other/VornSender.ini", kept);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-C", "other", "--count", "2", "--report", "VornSender.ini"},
          {"-C", "other", "--report", "../other/./VornSender.ini"},
          {"--report", "VornSender.ini"}}) {
        SCOPED_TRACE(args.back());
        const auto run = RunVornSend(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "vorn-send: --report names the settings file \"" + args.back() +
                               "\"\nTry 'vorn-send --help' for more information.\n");
    }
    EXPECT_EQ(ReadFile("other/VornSender.ini"), kept);
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
    if (*test::kFullDevice) {
        const auto report = RunVornSend({"--report", test::kFullDevice});
        EXPECT_EQ(report.exitCode, 3);
        EXPECT_EQ(report.err, "vorn-send: cannot write the report \"" + std::string(test::kFullDevice) + "\"\n");
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--json"}, {"--count", "2"}, {"--list-keys"}, {"--help"}}) {
            const auto output = RunVornSend(args, test::kFullDevice);
            EXPECT_EQ(output.exitCode, 3) << args[0];
            EXPECT_EQ(FirstLine(output.err), "vorn-send: cannot write the output\n") << args[0];
        }
    }
    EXPECT_EQ(monitor->Stop(), 0);
}

// A scenario run: one message of a batch per data row, each row's cells taken whole (the
// list rule leaves the fields the file gives alone), the answers checked against the
// expect column, a JUnit report, exit code 4 for an answer that differed.
TEST_F(VornSendTest, DataRunSendsEachRowAndChecksItsAnswer) {
    const test::RecordTextCase& cyrillic = test::kRecordTextCases.at(0);
    // Semicolons, a byte-order mark and CRLF, as a Russian spreadsheet saves them; the last
    // row's Txt in the record's encoding (ANSI on Windows: the file is then no UTF-8 and is
    // taken byte for byte).
    WriteFile("runs.csv",
              "\xEF\xBB\xBF"
              "name;dwSessionStatus;Txt;expect\r\n"
              "first;5;\"one, two; three\r\nfour\";0\r\n"
              "\"second \"\"quoted\"\"\";6;;7\r\n"
              ";7;" +
                  cyrillic.bytes + ";\r\n");  // an empty expect cell: --expect's answer
    const auto monitor = StartMonitor({"--json", "--result", "0,0,0,0,5"});
    const auto run =
        RunVornSend({"--set", "dwId=42", "--data", "runs.csv", "--expect", "5", "--json", "--report", "report.xml"});
    EXPECT_EQ(run.exitCode, 4) << run.err;
    const auto expecting = [&](std::int32_t message, std::int32_t result, std::int32_t expected, bool passed) {
        Records::value_type outcome = Outcome(message, monitor->Handle(), result);
        outcome.insert({{"expected", std::to_string(expected)}, {"passed", passed ? "true" : "false"}});
        return outcome;
    };
    EXPECT_EQ(JsonOutcomes(run.out),
              Records({expecting(0, 0, 0, true), expecting(1, 0, 7, false), expecting(2, 5, 5, true)}));
    EXPECT_EQ(monitor->Stop(), 0);
    const Records records = JsonRecords(monitor->Output());
    ASSERT_EQ(records.size(), 6u);
    const std::vector<std::string> statuses{"5", "6", "7"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].at("Type"), "1");
        EXPECT_EQ(records[i].at("dwId"), "42");
        EXPECT_EQ(records[i].at("dwSessionStatus"), statuses[i / 2]);
    }
    EXPECT_EQ(records[0].at("Txt"), "one, two; three\r\nfour");
    EXPECT_EQ(records[2].at("Txt"), "");
    EXPECT_EQ(records[4].at("Txt"), cyrillic.text);

    const std::string report = ReadFile("report.xml");
    EXPECT_NE(report.find("<testsuite name=\"vorn-send\" tests=\"3\" failures=\"1\" errors=\"0\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("<testcase name=\"second &quot;quoted&quot;\" classname=\"runs.csv\""), std::string::npos);
    EXPECT_NE(report.find("message=\"answered 0, expected 7\""), std::string::npos);
    const std::string reader = test::JunitReaderSays(std::filesystem::absolute("report.xml"));
    if (!reader.empty()) {
        EXPECT_EQ(reader, "first: passed\nsecond \"quoted\": failure\nmessage 2: passed\n");
    }
}

// What the run's verdicts give: a message without a monitor makes 1 even when answers
// also differ; --expect holds for every message of a batch; a bad data file sends nothing.
TEST_F(VornSendTest, DataRunExitCodes) {
    WriteFile("one.csv", "Txt;expect\na;1\n");
    const auto lonely = RunVornSend({"--data", "one.csv", "--expect", "3", "--report", "none.xml"});
    EXPECT_EQ(lonely.exitCode, 1) << lonely.err;
    EXPECT_NE(ReadFile("none.xml").find("<error type=\"no monitor\""), std::string::npos);

    const auto monitor = StartMonitor({"--json", "--result", "3"});
    EXPECT_EQ(RunVornSend({"--count", "2", "--expect", "3"}).exitCode, 0);
    EXPECT_EQ(RunVornSend({"--expect", "4"}).exitCode, 4);
    WriteFile("bad.csv", "Txt;expect\na;1\nb\n");
    const auto bad = RunVornSend({"--data", "bad.csv"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err,
              "vorn-send: data file line 3: 1 cells where the header has 2\n"
              "Try 'vorn-send --help' for more information.\n");
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(JsonRecords(monitor->Output()).size(), 5u) << "two for each of the batch's messages, one for the single";
}

TEST_F(VornSendTest, ListKeysPrintsTheRecordsKeysAndCaptions) {
    const auto run = RunVornSend({"--list-keys"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("dwMsgCounter\tСквозной счётчик сообщений")) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 27);
    EXPECT_NE(run.out.find("\nTxt\t"), std::string::npos);
}

TEST_F(VornSendTest, SaveOnlyAndFolderOptionSaveWithoutNotifying) {
    std::filesystem::create_directory("sub");
    WriteFile("sub/value.txt", "from sub");
    const auto monitor = StartMonitor({"--json"});
    const auto run =
        RunVornSend({"-C", "sub", "--save-only", "--set-file", "Txt=value.txt", "--set", "dwSessionStatus=7,8"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
    std::filesystem::current_path("sub");
    EXPECT_EQ(OpenSettingsStore().ReadString("SenderType", "Type", ""), "0");
    EXPECT_EQ(Stored("Txt"), "from sub");
    EXPECT_EQ(Stored("dwSessionStatus"), "7");
    std::filesystem::current_path("..");
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(monitor->Output(), "");
}

TEST_F(VornSendTest, BadOptionsExit2WithTheUsageAndTouchNothing) {
    const auto monitor = StartMonitor({"--json"});
    WriteFile("header only.csv", "name;Txt;expect;\r\n;;;\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--set", "dwSesionStatus=1"}, "unknown key \"dwSesionStatus\" in --set; the nearest key is dwSessionStatus"},
        {{"--set-file", "Txt=no such file"}, "cannot read the file \"no such file\": No such file or directory"},
        {{"--set-file", "Txt=."}, "cannot read the file \".\": Is a directory"},
        {{"-C", "no such folder"}, "cannot change to the folder \"no such folder\""},
        {{"--count", "1", "--save-only"}, "--save-only and --count exclude each other"},
        {{"--count"}, "--count wants a value"},
        {{"send"}, "unexpected argument \"send\""},
        {{"--data", "no such file.csv"}, "cannot read the file \"no such file.csv\": No such file or directory"},
        {{"--data", "header only.csv"}, "data file line 1: a header row and no rows under it: nothing to send"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const auto run = RunVornSend(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "vorn-send: " + message + "\nTry 'vorn-send --help' for more information.\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(monitor->Output(), "");
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
}

TEST_F(VornSendTest, HelpAndVersionPrintAndExit0) {
    const auto help = RunVornSend({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: vorn-send [options]\n")) << help.out;
    const auto version = RunVornSend({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("vorn-send \\(VornSender\\) [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
}

}  // namespace
}  // namespace vorn
