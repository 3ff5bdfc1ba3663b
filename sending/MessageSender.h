#pragma once
// The two send commands and the state they share with load and save: the current
// message index. The main form owns one of these; tests drive it without a window.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "MessageRecord.h"
#include "MonitorLink.h"

namespace vorn {

// What one message came to: its index (0 for a single send), the monitor's handle (0
// when none was found), whether the monitor answered each of its notifications, its
// answer (0 when it gave none) and how long the monitor took to answer them.
struct SendOutcome {
    std::int32_t messageIndex = 0;
    MonitorHandle handle = 0;
    std::int32_t result = 0;
    bool answered = false;
    std::chrono::microseconds answerTime{0};
    bool operator==(const SendOutcome&) const = default;
};

// Where each message's outcome goes: the window's two labels, vorn-send's output. Each
// makes its own text of the numbers.
class StatusLabels {
public:
    virtual ~StatusLabels() = default;
    virtual void ShowOutcome(const SendOutcome& outcome) = 0;
    // Asked between two messages of a batch, after the first one's outcome was shown:
    // false ends the batch there. The place for a pause between messages, for showing
    // how far the batch has come, and for letting the user stop it.
    virtual bool GoOn() { return true; }
};

// The count box's text as a whole number: blanks around it dropped, an optional "+";
// nothing left counts as 0. Nothing when it is no whole number of 32 bits.
std::optional<std::int32_t> ReadCount(std::string_view text);

// As the count box takes it: what is no number counts as 0.
inline std::int32_t ParseCount(std::string_view text) { return ReadCount(text).value_or(0); }

class MessageSender {
public:
    // The rows of message i of a run.
    using MessageRows = std::function<const RecordRows&(std::int32_t index)>;

    MessageSender(MonitorLink& link, StoreOpener openStore);

    void LoadMessageInfo(RecordRows& rows) const;
    void SaveMessageInfo(SendMode mode, const RecordRows& rows) const;

    // Saves, finds the monitor, notifies it once.
    void SendSingle(const RecordRows& rows, StatusLabels& labels);
    // For each of `countText` messages: finds, saves with its index, notifies twice.
    void SendBatch(std::string_view countText, const RecordRows& rows, StatusLabels& labels);
    // A batch of `count` messages whose rows each message asks for; the fields among
    // `takenWhole` skip the list rule.
    void SendBatch(std::int32_t count, const MessageRows& rowsOf, const std::vector<std::string_view>& takenWhole,
                   StatusLabels& labels);
    // One message of a batch, at `index`, for a caller that steps through a batch itself.
    void SendBatchMessage(std::int32_t index, const RecordRows& rows, const std::vector<std::string_view>& takenWhole,
                          StatusLabels& labels);

    std::int32_t MsgIndex() const { return FMsgIndex; }

private:
    // One notification, timed into `outcome`; false when it was not answered.
    bool Notify(SendOutcome& outcome);

    MonitorLink& link_;
    StoreOpener openStore_;
    std::int32_t FMsgIndex = 0;  // set only by the batch; every save picks list items at it
};

}  // namespace vorn
