// The monitor link and both send commands against the platform's own stand-in monitor:
// on Linux over the session bus, on Windows its window under Wine.

#include <gtest/gtest.h>

#include <climits>

#include VORN_MONITOR_FIXTURE
#include "MessageSender.h"
#include "StatusTexts.h"
#include "TestPlatform.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::MonitorTest;
using test::WriteFile;

const std::string kHandle = kWindowHandleCaption;
const std::string kResult = kResultCaption;

// Keeps every text the commands set, in order, after the labels' first texts.
class RecordedLabels final : public StatusLabels {
public:
    std::vector<std::string> handles{kHandle};
    std::vector<std::string> results{kResult};
    void SetWindowHandleText(const std::string& text) override { handles.push_back(text); }
    void SetResultText(const std::string& text) override { results.push_back(text); }
};

std::vector<std::string> Texts(const std::string& caption, std::size_t times, const std::string& value) {
    std::vector<std::string> texts{caption};
    texts.insert(texts.end(), times, caption + value);
    return texts;
}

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
    RecordedLabels labels_;
};

TEST_F(SendEndToEndTest, NoMonitorShowsZeroInBothTexts) {
    EXPECT_EQ(link_->FindMonitor(), 0u);
    EXPECT_EQ(link_->NotifyMonitor(0), 0);
    sender_.SendSingle(rows_, labels_);
    sender_.SendBatch("3", rows_, labels_);
    EXPECT_EQ(labels_.handles, Texts(kHandle, 4, "0"));
    EXPECT_EQ(labels_.results, Texts(kResult, 4, "0"));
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
    EXPECT_EQ(link_->NotifyMonitor(oldHandle), 0);
    const MonitorHandle newHandle = link_->FindMonitor();
    EXPECT_EQ(newHandle, second->Handle());
    EXPECT_NE(newHandle, oldHandle);
    EXPECT_EQ(link_->NotifyMonitor(newHandle), 2);
    EXPECT_EQ(second->Stop(), 0);
    EXPECT_EQ(second->Blocks().size(), 1u);  // the stale handle's message never reached it
}

TEST_F(SendEndToEndTest, SingleSendShowsTheMonitorsHandleAndSignedResult) {
    const auto monitor = StartMonitor({"--result", "-7"});
    sender_.SendSingle(rows_, labels_);
    EXPECT_EQ(labels_.handles, Texts(kHandle, 1, std::to_string(monitor->Handle())));
    EXPECT_EQ(labels_.results, Texts(kResult, 1, "-7"));
    EXPECT_EQ(monitor->Stop(), 0);
    const auto blocks = monitor->Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].at("Type"), "0");
    EXPECT_EQ(blocks[0].at("dwSessionStatus"), "0");
}

// There is no time-out: a monitor that takes its time is waited for, and its answer shown.
TEST_F(SendEndToEndTest, SlowMonitorIsWaitedFor) {
    const auto monitor = StartMonitor({"--result", "9", "--delay", "2000"});
    sender_.SendSingle(rows_, labels_);
    EXPECT_EQ(labels_.results, Texts(kResult, 1, "9"));
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_EQ(monitor->Blocks().size(), 1u);
}

TEST_F(SendEndToEndTest, BatchOfThreeNotifiesTwicePerSavedMessage) {
    WriteFile("VornSender.ini", "[MULTISEND]\nINFILELIST=a,b,c\n");
    const auto monitor = StartMonitor({"--result", "3", "--exit-after", "6"});
    const std::string handle = std::to_string(monitor->Handle());
    sender_.SendBatch("3", rows_, labels_);
    EXPECT_EQ(monitor->Wait(), 0) << "the monitor ends by itself after six notifications";
    const auto blocks = monitor->Blocks();
    ASSERT_EQ(blocks.size(), 6u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].at("Type"), "1") << i;
        EXPECT_EQ(blocks[i].at("dwSessionStatus"), std::to_string(i / 2)) << i;
        EXPECT_EQ(blocks[i].at("Txt"), std::string(1, "abc"[i / 2])) << i;
        EXPECT_EQ(blocks[i].at("dwTranzCounter"), "1") << i;
    }
    EXPECT_EQ(labels_.handles, Texts(kHandle, 3, handle));
    EXPECT_EQ(labels_.results, Texts(kResult, 3, "3"));
}

// On Windows this needs an unprivileged user: Wine run as root writes read-only files
// (scripts/wine-run sees to it).
TEST_F(SendEndToEndTest, ReadOnlySettingsFileStopsBeforeAnyNotification) {
    WriteFile("VornSender.ini", "");
    test::MakeReadOnly("VornSender.ini");
    const auto monitor = StartMonitor({});
    for (const bool batch : {true, false}) {
        try {
            batch ? sender_.SendBatch("2", rows_, labels_) : sender_.SendSingle(rows_, labels_);
            ADD_FAILURE() << "the save did not fail";
        } catch (const VornError& error) {
            EXPECT_STREQ(error.what(), test::kRefusedWriteMessage);
        }
    }
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_TRUE(monitor->Blocks().empty());
    EXPECT_EQ(labels_.handles, Texts(kHandle, 0, ""));
    EXPECT_EQ(labels_.results, Texts(kResult, 0, ""));
}

TEST_F(SendEndToEndTest, NoCountDoesNothing) {
    const auto monitor = StartMonitor({});
    for (const char* count : {"0", "-3", ""}) sender_.SendBatch(count, rows_, labels_);
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_TRUE(monitor->Blocks().empty());
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
    EXPECT_EQ(labels_.handles.size(), 1u);
    EXPECT_EQ(labels_.results.size(), 1u);
}

}  // namespace
}  // namespace vorn
