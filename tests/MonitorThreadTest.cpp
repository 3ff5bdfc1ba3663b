// The window's sends step by step, with the monitor's calls on a thread of their own: a
// wait can be given up at once, the next send goes on with a link of its own, and a call
// given up never reports back.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "MessageSender.h"
#include "MonitorThread.h"
#include "StatusTexts.h"
#include "TempFolder.h"
#include "TestPlatform.h"

namespace vorn {
namespace {

// One link's notifications, held until the test lets them answer; told when the link goes.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool open = false;
    bool holdLookups = false;  // the lookup waits too, as on a bus that hangs
    bool linkGone = false;

    void Open() {
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Waits until `holds`; false after a long while (a guard against a hang, not a time limit).
    template <typename Holds>
    bool WaitUntil(Holds holds) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), holds);
    }
};

class HeldLink final : public MonitorLink {
public:
    explicit HeldLink(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    ~HeldLink() override {
        const std::lock_guard lock(gate_->mutex);
        gate_->linkGone = true;
        gate_->changed.notify_all();
    }
    MonitorHandle FindMonitor() override {
        std::unique_lock lock(gate_->mutex);
        if (gate_->holdLookups) Hold(lock);
        return 7;
    }
    std::optional<std::int32_t> NotifyMonitor(MonitorHandle) override {
        std::unique_lock lock(gate_->mutex);
        Hold(lock);
        return 5;
    }

private:
    void Hold(std::unique_lock<std::mutex>& lock) {
        ++gate_->waiting;
        gate_->changed.notify_all();
        gate_->changed.wait(lock, [&] { return gate_->open; });
    }

    std::shared_ptr<Gate> gate_;
};

class MonitorThreadTest : public testing::Test {
protected:
    MonitorThread::LinkOpener Opener() {
        return [this] {
            const std::lock_guard lock(mutex_);
            gates_.push_back(std::make_shared<Gate>());
            gates_.back()->open = answerAtOnce_;
            gates_.back()->holdLookups = holdLookups_;
            return std::make_unique<HeldLink>(gates_.back());
        };
    }
    std::shared_ptr<Gate> GateOfLink(std::size_t i) {
        const std::lock_guard lock(mutex_);
        return gates_.at(i);
    }
    // The gate of link `i`, once the thread has opened it.
    std::shared_ptr<Gate> GateOfLinkWhenMade(std::size_t i) {
        for (int tries = 0; tries < 4000 && LinksOpened() <= i; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return GateOfLink(i);
    }
    std::size_t LinksOpened() {
        const std::lock_guard lock(mutex_);
        return gates_.size();
    }
    // Takes the message on as the window does, each time a call has ended.
    bool StepUntilWaiting(PendingMessage& message, std::size_t link) {
        calls_.Wait();  // the lookup
        if (sender_.Continue(message, rows_)) return false;
        return GateOfLink(link)->WaitUntil([&] { return GateOfLink(link)->waiting == 1; });
    }

    test::TempFolder folder_;
    RecordValues rows_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Gate>> gates_;
    bool answerAtOnce_ = false;
    bool holdLookups_ = false;
    std::atomic<int> ended_{0};
    MonitorThread calls_{Opener(), [this] { ++ended_; }};
    MessageSender sender_{calls_, [] { return OpenSettingsStore(); }};
};

TEST_F(MonitorThreadTest, GivenUpWaitEndsAtOnceAndTheNextSendGoesOnWithoutIt) {
    PendingMessage first = sender_.BeginSingle(rows_);
    ASSERT_TRUE(StepUntilWaiting(first, 0));
    EXPECT_EQ(first.step, PendingMessage::Step::Notify);
    EXPECT_FALSE(sender_.Continue(first, rows_)) << "done while the monitor still works on it";
    EXPECT_FALSE(sender_.AwaitAnswer(first, std::chrono::milliseconds(0)));
    sender_.GiveUp(first);
    EXPECT_EQ(first.step, PendingMessage::Step::Done);
    EXPECT_TRUE(first.outcome.givenUp);
    EXPECT_EQ(first.outcome.handle, 7u);
    EXPECT_EQ(ResultText(first.outcome), "Выполнение SendMessage: нет ответа");
    EXPECT_EQ(ended_, 1) << "the lookup's end only";

    // The next send takes a link of its own and is answered, the first call still held.
    PendingMessage second = sender_.BeginBatchMessage(3);
    ASSERT_TRUE(StepUntilWaiting(second, 1));
    EXPECT_EQ(LinksOpened(), 2u);
    EXPECT_TRUE(second.saved);
    GateOfLink(1)->Open();
    EXPECT_TRUE(calls_.Wait());
    ASSERT_TRUE(sender_.Continue(second, rows_));
    EXPECT_TRUE(second.outcome.answered);
    EXPECT_EQ(second.outcome.result, 5);
    EXPECT_EQ(second.outcome.messageIndex, 3);
    EXPECT_EQ(ended_, 3);

    // The call given up ends with its monitor, on its own thread, and reports to no one.
    GateOfLink(0)->Open();
    ASSERT_TRUE(GateOfLink(0)->WaitUntil([&] { return GateOfLink(0)->linkGone; }));
    EXPECT_EQ(ended_, 3);
}

// A batch message given up in its lookup was never saved: the index stays the last saved
// message's, for the save at close to pick its items.
TEST_F(MonitorThreadTest, MessageGivenUpInItsLookupLeavesTheIndexAsItWas) {
    holdLookups_ = true;
    PendingMessage message = sender_.BeginBatchMessage(4);
    ASSERT_TRUE(GateOfLinkWhenMade(0)->WaitUntil([&] { return GateOfLink(0)->waiting == 1; }));
    sender_.GiveUp(message);
    EXPECT_FALSE(message.saved);
    EXPECT_EQ(sender_.MsgIndex(), 0);
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
    GateOfLink(0)->Open();
}

// The same calls serve the commands that wait (vorn-send's), ended calls and all.
TEST_F(MonitorThreadTest, CommandsThatWaitTakeEachCallAtItsEnd) {
    struct Shown final : SendSupervisor {
        std::vector<SendOutcome> outcomes;
        void ShowOutcome(const SendOutcome& outcome) override { outcomes.push_back(outcome); }
    } shown;
    answerAtOnce_ = true;
    sender_.SendBatch("2", rows_, shown);
    ASSERT_EQ(shown.outcomes.size(), 2u);
    for (const SendOutcome& outcome : shown.outcomes) EXPECT_TRUE(outcome.answered && outcome.result == 5);
    EXPECT_EQ(LinksOpened(), 1u) << "one link for as long as no wait is given up";
    EXPECT_EQ(ended_, 4) << "a lookup and the notifications of each message";
}

}  // namespace
}  // namespace vorn
