#pragma once
// The verdict on each message of a run: did it find a monitor, and did the monitor give
// the answer expected (the row's expect cell, else --expect)? Each outcome is printed as
// it comes and kept for the report and the exit code.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "MessageSender.h"
#include "StatusPrinter.h"

namespace vorn::send {

struct MessageVerdict {
    enum class Kind { Passed, UnexpectedAnswer, NoMonitor, SaveRefused };
    std::string name;
    SendOutcome outcome;
    std::optional<std::int32_t> expected;
    Kind kind = Kind::Passed;
    std::string refusal;  // the store's message, for a refused save
    double seconds = 0;
};

class ScenarioRun final : public StatusLabels {
public:
    ScenarioRun(StatusPrinter& printer, std::optional<std::int32_t> expectForAll);

    // The name and expectation of the next message; a message without them is "message i"
    // and expects what --expect says.
    void Next(std::string name, std::optional<std::int32_t> expect);
    void ShowOutcome(const SendOutcome& outcome) override;
    // The message under way stopped at its save.
    void SaveRefused(std::int32_t index, const std::string& why);

    const std::vector<MessageVerdict>& Verdicts() const { return verdicts_; }
    // 1 when some message found no monitor, else 4 when some answer differed, else 0.
    int ExitCode() const;

private:
    MessageVerdict Take(std::int32_t index);

    StatusPrinter& printer_;
    std::optional<std::int32_t> expectForAll_;
    std::deque<std::pair<std::string, std::optional<std::int32_t>>> planned_;
    std::vector<MessageVerdict> verdicts_;
    double started_;  // of the message under way, in seconds of the steady clock
};

}  // namespace vorn::send
