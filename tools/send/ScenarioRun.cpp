#include "ScenarioRun.h"

#include <algorithm>
#include <chrono>

namespace vorn::send {

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

ScenarioRun::ScenarioRun(StatusPrinter& printer, std::optional<std::int32_t> expectForAll)
    : printer_(printer), expectForAll_(expectForAll), started_(Now()) {}

void ScenarioRun::Next(std::string name, std::optional<std::int32_t> expect) {
    planned_.emplace_back(std::move(name), expect ? expect : expectForAll_);
}

MessageVerdict ScenarioRun::Take(std::int32_t index) {
    MessageVerdict verdict;
    if (planned_.empty()) {
        verdict.name = "message " + std::to_string(index);
        verdict.expected = expectForAll_;
    } else {
        verdict.name = planned_.front().first.empty() ? "message " + std::to_string(index) : planned_.front().first;
        verdict.expected = planned_.front().second;
        planned_.pop_front();
    }
    const double now = Now();
    verdict.seconds = now - started_;
    started_ = now;
    return verdict;
}

void ScenarioRun::ShowOutcome(const SendOutcome& outcome) {
    MessageVerdict verdict = Take(outcome.messageIndex);
    verdict.outcome = outcome;
    if (outcome.handle == 0)
        verdict.kind = MessageVerdict::Kind::NoMonitor;
    else if (verdict.expected && outcome.result != *verdict.expected)
        verdict.kind = MessageVerdict::Kind::UnexpectedAnswer;
    printer_.Print(verdict);
    verdicts_.push_back(std::move(verdict));
}

void ScenarioRun::SaveRefused(std::int32_t index, const std::string& why) {
    MessageVerdict verdict = Take(index);
    verdict.outcome.messageIndex = index;
    verdict.kind = MessageVerdict::Kind::SaveRefused;
    verdict.refusal = why;
    verdicts_.push_back(std::move(verdict));
}

int ScenarioRun::ExitCode() const {
    const auto any = [&](MessageVerdict::Kind kind) {
        return std::any_of(verdicts_.begin(), verdicts_.end(), [&](const MessageVerdict& v) { return v.kind == kind; });
    };
    if (any(MessageVerdict::Kind::NoMonitor)) return 1;
    if (any(MessageVerdict::Kind::UnexpectedAnswer)) return 4;
    return 0;
}

}  // namespace vorn::send
