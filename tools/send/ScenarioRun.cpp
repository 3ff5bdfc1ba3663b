#include "ScenarioRun.h"

#include <algorithm>
#include <thread>

#include "VerdictKinds.h"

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
    if (NotAnswered(outcome))  // a bus that failed the lookup too
        verdict.kind = Kind::NotAnswered;
    else if (outcome.handle == 0)
        verdict.kind = Kind::NoMonitor;
    else if (verdict.expected && outcome.result != *verdict.expected)
        verdict.kind = Kind::UnexpectedAnswer;
    printer_.Print(verdict);
    verdicts_.push_back(std::move(verdict));
}

bool ScenarioRun::StopNow() {
    if (StoppedBySignal() != 0) return true;
    if (rules_.deadline && std::chrono::steady_clock::now() >= *rules_.deadline) outOfTime_ = true;
    return outOfTime_;
}

bool ScenarioRun::GoOn() {
    if (StopNow()) return false;
    const MessageVerdict::Kind last = verdicts_.empty() ? MessageVerdict::Kind::Passed : verdicts_.back().kind;
    if (rules_.bail && !FactsOf(last).passes) return false;
    // A monitor that did not answer may still be at work on that record, or may read the
    // file later: the next save would put another record under it.
    if (last == MessageVerdict::Kind::NotAnswered) return false;
    // The pause too ends early for a stop; the time it leaves is the run's to keep.
    const auto pauseEnd = std::chrono::steady_clock::now() + rules_.delay;
    while (std::chrono::steady_clock::now() < pauseEnd) {
        if (StopNow()) return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            pauseEnd - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
    }
    return !StopNow();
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
    ExitCode exit = ExitCode::AllPassed;
    for (const MessageVerdict& v : verdicts_) exit = Graver(exit, FactsOf(v.kind).exit);
    // A run out of time did not hear every answer.
    if (outOfTime_) exit = Graver(exit, ExitCode::NotAnswered);
    return exit;
}

}  // namespace vorn::send
