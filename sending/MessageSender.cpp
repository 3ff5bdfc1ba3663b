#include "MessageSender.h"

#include "PlainText.h"

namespace vorn {

namespace {

// A bus that did not answer the lookup, or failed in it, is no missing monitor: the
// message is not answered, as a notification given up is.
void LookUp(MonitorLink& link, SendOutcome& outcome) {
    outcome.handle = link.FindMonitor();
    if (outcome.handle != 0) return;
    NoMonitor why = link.WhyNoMonitor();
    outcome.givenUp = why.kind == NoMonitor::Kind::BusFailed;
    outcome.noMonitorReason = std::move(why.detail);
}

// One notification, timed into `outcome`; false when it was not answered.
bool Notify(MonitorLink& link, SendOutcome& outcome) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::int32_t> answer = link.NotifyMonitor(outcome.handle);
    outcome.answerTime +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    outcome.answered = answer.has_value();
    outcome.result = answer.value_or(0);
    return outcome.answered;
}

// A single send's one notification, or a batch message's two: the monitor gets each of its
// records twice, and the outcome is the second's. A first notification left unanswered is
// not followed by a second that would wait as long.
MonitorCalls::Call Notifications(SendMode mode) {
    if (mode == smSingle) return [](MonitorLink& link, SendOutcome& outcome) { Notify(link, outcome); };
    return [](MonitorLink& link, SendOutcome& outcome) {
        if (Notify(link, outcome) || outcome.handle == 0) Notify(link, outcome);
    };
}

}  // namespace

std::optional<std::int32_t> ReadCount(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return 0;
    if (text.front() == '+') text.remove_prefix(1);
    return WholeNumber<std::int32_t>(text);
}

MessageSender::MessageSender(MonitorLink& link, StoreOpener openStore)
    : ownCalls_(std::make_unique<CallsInPlace>(link)), calls_(*ownCalls_), openStore_(std::move(openStore)) {}

MessageSender::MessageSender(MonitorCalls& calls, StoreOpener openStore)
    : calls_(calls), openStore_(std::move(openStore)) {}

void MessageSender::LoadMessageInfo(RecordRows& rows) {
    StoredRecord stored;
    FMsgIndex = vorn::LoadMessageInfo(rows, openStore_, &stored);
    agreedFile_ = std::move(stored);
    agreedRows_ = RowsNow(rows);
}

void MessageSender::Saved(SaveReport report) {
    statusListNotKept_ = statusListNotKept_ || report.statusListNotKept;
    agreedFile_ = std::move(report.stored);
    agreedRows_ = std::move(report.rows);
}

MessageSender::FileChange MessageSender::CompareWithFile(const RecordRows& rows) const {
    if (!agreedFile_ || ReadStoredRecord(openStore_) == *agreedFile_) return FileChange::None;
    return RowsNow(rows) == agreedRows_ ? FileChange::OnDisk : FileChange::OnBothSides;
}

void MessageSender::SaveMessageInfo(SendMode mode, const RecordRows& rows) {
    Saved(vorn::SaveMessageInfo(mode, FMsgIndex, rows, openStore_, {}, &lists_));
}

void MessageSender::AwaitCall(PendingMessage& message, SendSupervisor& supervisor) {
    // In slices, so that a stop asked meanwhile (a signal, a run out of time) is heard; a call
    // that ends wakes the wait at once.
    while (!calls_.Wait(std::chrono::milliseconds(50)))
        if (supervisor.StopNow()) return GiveUp(message);
}

void MessageSender::SeeThrough(PendingMessage message, const RecordRows& rows,
                               const std::vector<std::string_view>& takenWhole, SendSupervisor& supervisor) {
    while (!Continue(message, rows, takenWhole)) AwaitCall(message, supervisor);
    supervisor.ShowOutcome(message.outcome);
}

void MessageSender::SendSingle(const RecordRows& rows, SendSupervisor& supervisor) {
    SeeThrough(BeginSingle(rows), rows, {}, supervisor);
}

void MessageSender::SendBatch(std::string_view countText, const RecordRows& rows, SendSupervisor& supervisor) {
    SendBatch(
        ParseCount(countText), [&](std::int32_t) -> const RecordRows& { return rows; }, {}, supervisor);
}

void MessageSender::SendBatch(std::int32_t count, const MessageRows& rowsOf,
                              const std::vector<std::string_view>& takenWhole, SendSupervisor& supervisor) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0 && !supervisor.GoOn()) return;
        SendBatchMessage(i, rowsOf(i), takenWhole, supervisor);
    }
}

void MessageSender::SendBatchMessage(std::int32_t index, const RecordRows& rows,
                                     const std::vector<std::string_view>& takenWhole, SendSupervisor& supervisor) {
    SeeThrough(BeginBatchMessage(index), rows, takenWhole, supervisor);
}

void MessageSender::SendSingleMessage(std::int32_t index, const RecordRows& rows,
                                      const std::vector<std::string_view>& takenWhole, SendSupervisor& supervisor) {
    FMsgIndex = index;
    SeeThrough(BeginSingle(rows, takenWhole), rows, takenWhole, supervisor);
}

PendingMessage MessageSender::BeginSingle(const RecordRows& rows, const std::vector<std::string_view>& takenWhole) {
    Saved(vorn::SaveMessageInfo(smSingle, FMsgIndex, rows, openStore_, takenWhole, &lists_));
    PendingMessage message{smSingle, PendingMessage::Step::Lookup, SendOutcome{FMsgIndex}, true};
    calls_.Start(LookUp, message.outcome);
    return message;
}

PendingMessage MessageSender::BeginBatchMessage(std::int32_t index) {
    PendingMessage message{smMulti, PendingMessage::Step::Lookup, SendOutcome{index}, false};
    calls_.Start(LookUp, message.outcome);
    return message;
}

bool MessageSender::Continue(PendingMessage& message, const RecordRows& rows,
                             const std::vector<std::string_view>& takenWhole) {
    using Step = PendingMessage::Step;
    while (message.step != Step::Done) {
        const std::optional<SendOutcome> ended = calls_.Ended();
        if (!ended) return false;
        message.outcome = *ended;
        if (message.step == Step::Notify) {
            message.step = Step::Done;
            break;
        }
        if (message.mode == smMulti) {
            // The index is the message's from its save on: one given up in its lookup was
            // never sent, and the save at close must not pick its items.
            FMsgIndex = message.outcome.messageIndex;
            Saved(vorn::SaveMessageInfo(smMulti, FMsgIndex, rows, openStore_, takenWhole, &lists_));
            message.saved = true;
        }
        message.step = Step::Notify;
        calls_.Start(Notifications(message.mode), message.outcome);
    }
    return true;
}

bool MessageSender::AwaitAnswer(PendingMessage& message, std::chrono::milliseconds patience) {
    if (message.step == PendingMessage::Step::Notify && calls_.Wait(patience)) {
        message.outcome = *calls_.Ended();
        message.step = PendingMessage::Step::Done;
    }
    return message.step == PendingMessage::Step::Done;
}

void MessageSender::GiveUp(PendingMessage& message) {
    if (message.step == PendingMessage::Step::Done) return;
    calls_.GiveUp();
    message.outcome.answered = false;
    message.outcome.result = 0;
    message.outcome.givenUp = true;
    message.step = PendingMessage::Step::Done;
}

}  // namespace vorn
