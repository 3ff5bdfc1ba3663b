#pragma once
// The two send commands and the state they share with load and save: the current
// message index. The main form owns one of these; tests drive it without a window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "MessageRecord.h"
#include "MonitorLink.h"

namespace vorn {

// What one message came to: its index (0 for a single send), the monitor's handle (0
// when none was found) and its answer.
struct SendOutcome {
    std::int32_t messageIndex = 0;
    MonitorHandle handle = 0;
    std::int32_t result = 0;
    bool operator==(const SendOutcome&) const = default;
};

// Where each message's outcome goes: the window's two labels, vorn-send's output. Each
// makes its own text of the numbers.
class StatusLabels {
public:
    virtual ~StatusLabels() = default;
    virtual void ShowOutcome(const SendOutcome& outcome) = 0;
};

// The count box's text as a whole number: blanks around it dropped, an optional "+";
// nothing left counts as 0. Nothing when it is no whole number of 32 bits.
std::optional<std::int32_t> ReadCount(std::string_view text);

// As the count box takes it: what is no number counts as 0.
inline std::int32_t ParseCount(std::string_view text) { return ReadCount(text).value_or(0); }

class MessageSender {
public:
    MessageSender(MonitorLink& link, StoreOpener openStore);

    void LoadMessageInfo(RecordRows& rows) const;
    void SaveMessageInfo(SendMode mode, const RecordRows& rows) const;

    // Saves, finds the monitor, notifies it once.
    void SendSingle(const RecordRows& rows, StatusLabels& labels);
    // For each of `countText` messages: finds, saves with its index, notifies twice.
    void SendBatch(std::string_view countText, const RecordRows& rows, StatusLabels& labels);
    // One message of a batch, at `index`; the fields among `takenWhole` skip the list rule.
    void SendBatchMessage(std::int32_t index, const RecordRows& rows, const std::vector<std::string_view>& takenWhole,
                          StatusLabels& labels);

    std::int32_t MsgIndex() const { return FMsgIndex; }

private:
    MonitorLink& link_;
    StoreOpener openStore_;
    std::int32_t FMsgIndex = 0;  // set only by the batch; every save picks list items at it
};

}  // namespace vorn
