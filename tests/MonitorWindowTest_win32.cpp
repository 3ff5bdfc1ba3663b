// The monitor link and both send commands against the Windows stand-in monitor: its
// window found by class name and notified with the window message, under Wine.

#include <gtest/gtest.h>

#include <climits>

#include "MessageSender.h"
#include "MonitorProcess_win32.h"
#include "StatusTexts.h"
#include "TestPlatform.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::MonitorProcess;

// Keeps the latest text of each label, so a batch's earlier texts are overwritten and the tests
// see what the last message left behind. `sets` counts the calls of both setters together; zero
// means that a send showed nothing.
class LastLabels final : public StatusLabels {
public:
    std::string handle = kWindowHandleCaption;
    std::string result = kResultCaption;
    int sets = 0;
    void SetWindowHandleText(const std::string& text) override {
        handle = text;
        ++sets;
    }
    void SetResultText(const std::string& text) override {
        result = text;
        ++sets;
    }
};

class MonitorWindowTest : public testing::Test {
protected:
    // Fills the rows through the sender, then gives one of them a list of three items, so that the
    // saved `dwSessionStatus` tells which message a record belongs to: message 0 saves "0",
    // message 2 saves "2".
    MonitorWindowTest() {
        sender_.LoadMessageInfo(rows_);
        rows_.SetRowText("dwSessionStatus", "0,1,2");
    }

    static std::unique_ptr<MonitorProcess> StartMonitor(const std::vector<std::string>& args,
                                                        const std::string& outputName = "monitor.out") {
        auto monitor = std::make_unique<MonitorProcess>(args, outputName);
        // Without this wait a test could look for the window before the new process has made it,
        // and get handle 0.
        monitor->WaitUntilReady();
        return monitor;
    }

    // The order of these members matters: the folder is made before the link and the sender and
    // removed after them, and `sender_` is built from `*link_`, so the link must come first.
    test::TempFolder folder_;
    std::unique_ptr<MonitorLink> link_ = OpenMonitorLink();
    MessageSender sender_{*link_, [] { return OpenSettingsStore(); }};
    RecordValues rows_;
    LastLabels labels_;
};

TEST_F(MonitorWindowTest, NoMonitorGivesZeroHandleAndZeroResult) {
    EXPECT_EQ(link_->FindMonitor(), 0u);
    EXPECT_EQ(link_->NotifyMonitor(0), 0);
    sender_.SendSingle(rows_, labels_);
    sender_.SendBatch("3", rows_, labels_);
    EXPECT_EQ(labels_.handle, "Handle окна:0");
    EXPECT_EQ(labels_.result, "Выполнение SendMessage: 0");
    // The single send saved "0" before this. The batch then went through indexes 0 to 2 and left
    // the third item of "0,1,2", so a missing monitor does not keep messages from being saved.
    EXPECT_EQ(OpenSettingsStore().ReadString("MessageInfo", "dwSessionStatus", "?"), "2");
}

TEST_F(MonitorWindowTest, FindsTheWindowByClassAndGetsItsSignedResult) {
    // The two limits show that the whole signed 32-bit range comes back unchanged. Each value has
    // a monitor of its own, stopped before the next one starts, so the lookup has one window to
    // find.
    for (const std::int32_t result : {42, -7, INT_MIN, INT_MAX}) {
        const auto monitor = StartMonitor({"--result", std::to_string(result)});
        const MonitorHandle handle = link_->FindMonitor();
        EXPECT_EQ(handle, monitor->Handle());
        EXPECT_EQ(link_->NotifyMonitor(handle), result);
        EXPECT_EQ(monitor->Stop(), 0) << monitor->Errors();
        const auto blocks = monitor->Blocks();
        // One block for a lookup and a notification: finding the window leaves no trace in the
        // monitor's output.
        ASSERT_EQ(blocks.size(), 1u) << result;
        EXPECT_NE(blocks[0].at("heading").find("message 1026 (0x402)  wParam 0  lParam 0"), std::string::npos)
            << blocks[0].at("heading");
    }
}

TEST_F(MonitorWindowTest, RestartedMonitorIsFoundUnderItsNewHandle) {
    // The two monitors write to separate files, so the count at the end covers the second one's
    // notifications alone.
    auto first = StartMonitor({"--result", "1"}, "first.out");
    const MonitorHandle oldHandle = link_->FindMonitor();
    EXPECT_EQ(oldHandle, first->Handle());
    EXPECT_EQ(first->Stop(), 0);
    EXPECT_EQ(link_->FindMonitor(), 0u);

    const auto second = StartMonitor({"--result", "2"}, "second.out");
    const MonitorHandle newHandle = link_->FindMonitor();
    EXPECT_EQ(newHandle, second->Handle());
    EXPECT_NE(newHandle, oldHandle);
    // A handle whose window is gone gives 0, the same result as handle 0 itself; the caller gets
    // no exception.
    EXPECT_EQ(link_->NotifyMonitor(oldHandle), 0);
    EXPECT_EQ(link_->NotifyMonitor(newHandle), 2);
    EXPECT_EQ(second->Stop(), 0);
    EXPECT_EQ(second->Blocks().size(), 1u);  // the old handle's message reached nobody
}

TEST_F(MonitorWindowTest, SingleSendReachesTheMonitorOnce) {
    const auto monitor = StartMonitor({"--result", "-7"});
    sender_.SendSingle(rows_, labels_);
    EXPECT_EQ(labels_.handle, "Handle окна:" + std::to_string(monitor->Handle()));
    EXPECT_EQ(labels_.result, "Выполнение SendMessage: -7");
    EXPECT_EQ(monitor->Stop(), 0);
    const auto blocks = monitor->Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].at("Type"), "0");
    EXPECT_EQ(blocks[0].at("dwSessionStatus"), "0");
}

TEST_F(MonitorWindowTest, BatchOfThreeNotifiesTwicePerSavedMessage) {
    // The list has to be in the file before the batch starts, as each message's `Txt` is taken
    // from it.
    test::WriteFile("VornSender.ini", "[MULTISEND]\nINFILELIST=a,b,c\n");
    // Six is three messages with two notifications each.
    const auto monitor = StartMonitor({"--result", "3", "--exit-after", "6"});
    sender_.SendBatch("3", rows_, labels_);
    EXPECT_EQ(monitor->Wait(), 0) << "the monitor ends by itself after six notifications";
    const auto blocks = monitor->Blocks();
    ASSERT_EQ(blocks.size(), 6u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Each pair of blocks belongs to one message, hence `i / 2`: blocks 0 and 1 hold "0" and
        // "a", blocks 4 and 5 hold "2" and "c". Type is "1" in a batch's record and "0" in a
        // single send's.
        EXPECT_EQ(blocks[i].at("Type"), "1") << i;
        EXPECT_EQ(blocks[i].at("dwSessionStatus"), std::to_string(i / 2)) << i;
        EXPECT_EQ(blocks[i].at("Txt"), std::string(1, "abc"[i / 2])) << i;
    }
    EXPECT_EQ(labels_.handle, "Handle окна:" + std::to_string(monitor->Handle()));
    EXPECT_EQ(labels_.result, "Выполнение SendMessage: 3");
}

// Needs an unprivileged user: Wine run as root writes read-only files (scripts/wine-run sees to it).
TEST_F(MonitorWindowTest, ReadOnlySettingsFileStopsBeforeAnyNotification) {
    test::WriteFile("VornSender.ini", "");
    test::MakeReadOnly("VornSender.ini");
    const auto monitor = StartMonitor({});
    for (const bool batch : {true, false}) {
        try {
            batch ? sender_.SendBatch("2", rows_, labels_) : sender_.SendSingle(rows_, labels_);
            // Reached when the send returns without throwing; otherwise the loop would pass
            // without having checked a message.
            ADD_FAILURE() << "the save did not fail";
        } catch (const VornError& error) {
            EXPECT_STREQ(error.what(), test::kRefusedWriteMessage);
        }
    }
    EXPECT_EQ(monitor->Stop(), 0);
    EXPECT_TRUE(monitor->Blocks().empty());
    // Counted over both sends: the refused save comes before the labels are touched as well as
    // before the monitor is notified.
    EXPECT_EQ(labels_.sets, 0);
}

}  // namespace
}  // namespace vorn
