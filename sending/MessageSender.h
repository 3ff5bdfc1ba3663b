#pragma once
// The two send commands and the state they share with load and save: the current
// message index. The main form owns one of these; tests drive it without a window.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MessageRecord.h"
#include "MonitorCalls.h"
#include "MonitorLink.h"
#include "SendOutcome.h"

namespace vorn {

// Watches a send command that waits for the monitor, and steers it: is shown each
// message's outcome (and makes its own text of the numbers), says whether a batch goes on,
// and whether the message under way is given up.
class SendSupervisor {
public:
    virtual ~SendSupervisor() = default;
    virtual void ShowOutcome(const SendOutcome& outcome) = 0;
    // Asked between two messages of a batch, after the first one's outcome was shown:
    // false ends the batch there. The place for a pause between messages, for showing
    // how far the batch has come, and for letting the user stop it.
    virtual bool GoOn() { return true; }
    // Asked while a command waits for the monitor: true gives the message under way up.
    virtual bool StopNow() { return false; }
};

// The count box's text as a whole number: blanks around it dropped, an optional "+";
// nothing left counts as 0. Nothing when it is no whole number of 32 bits.
std::optional<std::int32_t> ReadCount(std::string_view text);

// As the count box takes it: what is no number counts as 0.
inline std::int32_t ParseCount(std::string_view text) { return ReadCount(text).value_or(0); }

// A message on its way, for a caller whose own events go on while the monitor works on
// it: MessageSender's Begin... starts it, Continue takes it on each time a call on the
// monitor has ended, GiveUp stops the wait.
struct PendingMessage {
    enum class Step { Lookup, Notify, Done };
    SendMode mode = smSingle;
    Step step = Step::Lookup;
    SendOutcome outcome;
    bool saved = false;  // its record is in the file: it was sent, whatever the monitor did
};

class MessageSender {
public:
    // The rows of message i of a run.
    using MessageRows = std::function<const RecordRows&(std::int32_t index)>;

    // The link's calls made at once, on the caller's thread.
    MessageSender(MonitorLink& link, StoreOpener openStore);
    // The link's calls made as `calls` makes them (MonitorThread: on a thread of their own).
    MessageSender(MonitorCalls& calls, StoreOpener openStore);

    // Also takes back the message index the session status row's kept list was saved at.
    void LoadMessageInfo(RecordRows& rows);
    void SaveMessageInfo(SendMode mode, const RecordRows& rows);

    // Saves, finds the monitor, notifies it once.
    void SendSingle(const RecordRows& rows, SendSupervisor& supervisor);
    // For each of `countText` messages: finds, saves with its index, notifies twice.
    void SendBatch(std::string_view countText, const RecordRows& rows, SendSupervisor& supervisor);
    // A batch of `count` messages whose rows each message asks for; the fields among
    // `takenWhole` skip the list rule.
    void SendBatch(std::int32_t count, const MessageRows& rowsOf, const std::vector<std::string_view>& takenWhole,
                   SendSupervisor& supervisor);
    // One message of a batch, at `index`, for a caller that steps through a batch itself.
    void SendBatchMessage(std::int32_t index, const RecordRows& rows, const std::vector<std::string_view>& takenWhole,
                          SendSupervisor& supervisor);
    // A single send as message `index` of such a run (a recorded one played back): saved in
    // single mode, notified once.
    void SendSingleMessage(std::int32_t index, const RecordRows& rows, const std::vector<std::string_view>& takenWhole,
                           SendSupervisor& supervisor);

    // The same two commands a step at a time. A single send saves at once (a refused save
    // throws, with nothing started), then looks the monitor up.
    PendingMessage BeginSingle(const RecordRows& rows, const std::vector<std::string_view>& takenWhole = {});
    // Message `index` of a batch: looks the monitor up.
    PendingMessage BeginBatchMessage(std::int32_t index);
    // Takes the message on as far as the calls that have ended let it: true once it is
    // done. A batch message is saved from `rows` between its lookup and its
    // notifications; a refused save throws, with nothing notified.
    bool Continue(PendingMessage& message, const RecordRows& rows,
                  const std::vector<std::string_view>& takenWhole = {});
    // Waits up to `patience` for the answer to the notifications under way: true once the
    // message is done. A lookup is not waited for, nor is anything started.
    bool AwaitAnswer(PendingMessage& message, std::chrono::milliseconds patience);
    // Stops waiting for the monitor: the message is done, unanswered.
    void GiveUp(PendingMessage& message);

    std::int32_t MsgIndex() const { return FMsgIndex; }

    // The settings file's record against what this sender last loaded or saved: as it was
    // left, changed there by another program, or changed there while `rows` were edited too.
    enum class FileChange { None, OnDisk, OnBothSides };
    FileChange CompareWithFile(const RecordRows& rows) const;
    // Whether a save since the last call could not keep the session status row's list
    // (too long for the platform): the caller says so once.
    bool TakeStatusListNotKept() { return std::exchange(statusListNotKept_, false); }

private:
    // Takes a message begun to its end, waiting as AwaitCall waits, and shows its outcome.
    void SeeThrough(PendingMessage message, const RecordRows& rows, const std::vector<std::string_view>& takenWhole,
                    SendSupervisor& supervisor);
    void Saved(SaveReport report);
    // Waits for the call under way; where the supervisor asks to stop meanwhile, gives the message up.
    void AwaitCall(PendingMessage& message, SendSupervisor& supervisor);

    std::unique_ptr<MonitorCalls> ownCalls_;  // where the sender makes the calls itself
    MonitorCalls& calls_;
    StoreOpener openStore_;
    std::int32_t FMsgIndex = 0;  // set by the batch and the load; every save picks list items at it
    bool statusListNotKept_ = false;
    ListCaches lists_;  // a batch's lists, split once for all its messages
    // What the file and the rows held when this sender last loaded or saved: the file's
    // record then, and the rows it came from (or went to).
    std::optional<StoredRecord> agreedFile_;
    RecordValues agreedRows_;
};

}  // namespace vorn
