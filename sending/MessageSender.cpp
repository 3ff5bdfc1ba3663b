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

void MessageSender::SendSingle(const RecordRows& rows, StatusLabels& labels) {
    SaveMessageInfo(smSingle, rows);
    const MonitorHandle handle = link_.FindMonitor();
    labels.ShowOutcome({FMsgIndex, handle, link_.NotifyMonitor(handle)});
}

void MessageSender::SendBatch(std::string_view countText, const RecordRows& rows, StatusLabels& labels) {
    const std::int32_t count = ParseCount(countText);
    for (std::int32_t i = 0; i < count; ++i) SendBatchMessage(i, rows, {}, labels);
}

void MessageSender::SendBatchMessage(std::int32_t index, const RecordRows& rows,
                                     const std::vector<std::string_view>& takenWhole, StatusLabels& labels) {
    FMsgIndex = index;
    const MonitorHandle handle = link_.FindMonitor();
    vorn::SaveMessageInfo(smMulti, FMsgIndex, rows, openStore_, takenWhole);
    link_.NotifyMonitor(handle);  // the monitor gets each record twice; the first answer is not shown
    labels.ShowOutcome({index, handle, link_.NotifyMonitor(handle)});
}

}  // namespace vorn
