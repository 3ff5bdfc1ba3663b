#include "MessageSender.h"

#include "PlainText.h"

namespace vorn {

std::optional<std::int32_t> ReadCount(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return 0;
    if (text.front() == '+') text.remove_prefix(1);
    return WholeNumber<std::int32_t>(text);
}

MessageSender::MessageSender(MonitorLink& link, StoreOpener openStore)
    : link_(link), openStore_(std::move(openStore)) {}

void MessageSender::LoadMessageInfo(RecordRows& rows) const { vorn::LoadMessageInfo(rows, openStore_); }

void MessageSender::SaveMessageInfo(SendMode mode, const RecordRows& rows) const {
    vorn::SaveMessageInfo(mode, FMsgIndex, rows, openStore_);
}

bool MessageSender::Notify(SendOutcome& outcome) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::int32_t> answer = link_.NotifyMonitor(outcome.handle);
    outcome.answerTime +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    outcome.answered = answer.has_value();
    outcome.result = answer.value_or(0);
    return outcome.answered;
}

void MessageSender::SendSingle(const RecordRows& rows, StatusLabels& labels) {
    SaveMessageInfo(smSingle, rows);
    SendOutcome outcome{FMsgIndex, link_.FindMonitor()};
    Notify(outcome);
    labels.ShowOutcome(outcome);
}

void MessageSender::SendBatch(std::string_view countText, const RecordRows& rows, StatusLabels& labels) {
    SendBatch(
        ParseCount(countText), [&](std::int32_t) -> const RecordRows& { return rows; }, {}, labels);
}

void MessageSender::SendBatch(std::int32_t count, const MessageRows& rowsOf,
                              const std::vector<std::string_view>& takenWhole, StatusLabels& labels) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0 && !labels.GoOn()) return;
        SendBatchMessage(i, rowsOf(i), takenWhole, labels);
    }
}

void MessageSender::SendBatchMessage(std::int32_t index, const RecordRows& rows,
                                     const std::vector<std::string_view>& takenWhole, StatusLabels& labels) {
    FMsgIndex = index;
    SendOutcome outcome{index, link_.FindMonitor()};
    vorn::SaveMessageInfo(smMulti, FMsgIndex, rows, openStore_, takenWhole);
    // The monitor gets each record twice and only the second answer is shown; a first
    // notification left unanswered is not followed by a second that would wait as long.
    if (Notify(outcome) || outcome.handle == 0) Notify(outcome);
    labels.ShowOutcome(outcome);
}

}  // namespace vorn
