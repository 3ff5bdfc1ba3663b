#pragma once
// The verdict on each message of a run: did it find a monitor, did the monitor answer,
// and was it the answer expected (the row's expect cell, else --expect)? Each outcome is
// printed as it comes and kept for the report, the summary and the exit code. Between two
// messages the run pauses (--delay), or ends: after one the monitor did not answer, and
// with --bail after any that did not pass.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ExitCode.h"
#include "MessageSender.h"
#include "MessageVerdict.h"
#include "StatusPrinter.h"

namespace vorn::send {

struct RunRules {
    std::optional<std::int32_t> expectForAll;  // --expect
    std::chrono::milliseconds delay{0};        // --delay
    bool bail = false;                         // --bail
    // --max-time: past it the message under way is given up and the rest skipped.
    std::optional<std::chrono::steady_clock::time_point> deadline{};
    // Asked from outside to stop (a signal): the exit code it asks for, 0 while none.
    int (*stopAsked)() = nullptr;
};

// A data row's name (empty: "message i") and expectation (none: --expect's).
struct PlannedMessage {
    std::string name;
    std::optional<std::int32_t> expect;
};

class ScenarioRun final : public SendSupervisor {
public:
    // A run of `count` messages; `planned` names them and says what each expects, where a
    // data file does.
    ScenarioRun(StatusPrinter& printer, RunRules rules, std::int32_t count, std::vector<PlannedMessage> planned = {});

    void ShowOutcome(const SendOutcome& outcome) override;
    bool GoOn() override;
    bool StopNow() override;
    // The message under way stopped at its save.
    void SaveRefused(std::int32_t index, const std::string& why);

    // The messages sent or stopped at their save, in order.
    const std::vector<MessageVerdict>& Verdicts() const { return verdicts_; }
    // Those of the run that were never sent: what follows a refused save or --bail.
    std::vector<MessageVerdict> Skipped() const;
    std::int32_t SkippedCount() const { return count_ - static_cast<std::int32_t>(verdicts_.size()); }
    ExitCode Exit() const;
    // The exit code of a stop asked from outside (128 + the signal), 0 where none came.
    int StoppedBySignal() const { return rules_.stopAsked ? rules_.stopAsked() : 0; }
    // Whether the run ran out of --max-time.
    bool OutOfTime() const { return outOfTime_; }

private:
    MessageVerdict Planned(std::int32_t index) const;

    StatusPrinter& printer_;
    RunRules rules_;
    std::int32_t count_;
    std::vector<PlannedMessage> planned_;
    std::vector<MessageVerdict> verdicts_;
    bool outOfTime_ = false;
};

}  // namespace vorn::send
