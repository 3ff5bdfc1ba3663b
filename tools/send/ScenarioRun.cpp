#include "ScenarioRun.h"

#include <thread>

namespace vorn::send {

ScenarioRun::ScenarioRun(StatusPrinter& printer, RunRules rules, std::int32_t count,
                         std::vector<PlannedMessage> planned)
    : printer_(printer), rules_(rules), count_(count), planned_(std::move(planned)) {}

MessageVerdict ScenarioRun::Planned(std::int32_t index) const {
    MessageVerdict verdict;
    verdict.outcome.messageIndex = index;
    const auto at = static_cast<std::size_t>(index);
    const PlannedMessage* row = at < planned_.size() ? &planned_[at] : nullptr;
    verdict.name = row && !row->name.empty() ? row->name : "message " + std::to_string(index);
    verdict.expected = row && row->expect ? row->expect : rules_.expectForAll;
    return verdict;
}

void ScenarioRun::ShowOutcome(const SendOutcome& outcome) {
    using Kind = MessageVerdict::Kind;
    MessageVerdict verdict = Planned(outcome.messageIndex);
    verdict.outcome = outcome;
    if (outcome.handle == 0)
        verdict.kind = Kind::NoMonitor;
    else if (!outcome.answered)
        verdict.kind = Kind::NotAnswered;
    else if (verdict.expected && outcome.result != *verdict.expected)
        verdict.kind = Kind::UnexpectedAnswer;
    printer_.Print(verdict);
    verdicts_.push_back(std::move(verdict));
}

bool ScenarioRun::GoOn() {
    if (rules_.bail && !verdicts_.empty() && verdicts_.back().kind != MessageVerdict::Kind::Passed) return false;
    std::this_thread::sleep_for(rules_.delay);
    return true;
}

void ScenarioRun::SaveRefused(std::int32_t index, const std::string& why) {
    MessageVerdict verdict = Planned(index);
    verdict.kind = MessageVerdict::Kind::SaveRefused;
    verdict.refusal = why;
    verdicts_.push_back(std::move(verdict));
}

std::vector<MessageVerdict> ScenarioRun::Skipped() const {
    std::vector<MessageVerdict> skipped;
    for (auto i = static_cast<std::int32_t>(verdicts_.size()); i < count_; ++i) {
        skipped.push_back(Planned(i));
        skipped.back().kind = MessageVerdict::Kind::Skipped;
    }
    return skipped;
}

ExitCode ScenarioRun::Exit() const {
    using Kind = MessageVerdict::Kind;
    ExitCode exit = ExitCode::AllPassed;
    for (const MessageVerdict& v : verdicts_) {
        switch (v.kind) {
            case Kind::Passed:
            case Kind::Skipped: break;
            case Kind::UnexpectedAnswer: exit = Graver(exit, ExitCode::UnexpectedAnswer); break;
            case Kind::NotAnswered: exit = Graver(exit, ExitCode::NotAnswered); break;
            case Kind::NoMonitor: exit = Graver(exit, ExitCode::NoMonitor); break;
            case Kind::SaveRefused: exit = Graver(exit, ExitCode::Stopped); break;
        }
    }
    return exit;
}

}  // namespace vorn::send
