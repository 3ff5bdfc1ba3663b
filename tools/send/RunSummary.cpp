#include "RunSummary.h"

#include <algorithm>

#include "DurationText.h"

namespace vorn::send {

RunCounts CountRun(const std::vector<MessageVerdict>& verdicts) {
    using Kind = MessageVerdict::Kind;
    RunCounts counts;
    counts.messages = verdicts.size();
    std::vector<std::chrono::duration<double, std::milli>> times;  // of the messages answered
    for (const MessageVerdict& v : verdicts) {
        switch (v.kind) {
            case Kind::Passed: ++counts.passed; break;
            case Kind::UnexpectedAnswer: ++counts.failed; break;
            case Kind::NotAnswered: ++counts.notAnswered; break;
            case Kind::NoMonitor: ++counts.withoutMonitor; break;
            case Kind::SaveRefused: ++counts.refused; break;
            case Kind::Skipped: ++counts.skipped; break;
        }
        if (v.outcome.answered) times.push_back(v.outcome.answerTime);
    }
    if (times.empty()) return counts;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const auto median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    // The nearest rank: the smallest time that 95 % of the answers take at most.
    const auto p95 = times[(95 * n + 99) / 100 - 1];
    counts.answerTimes = RunCounts::Times{times.front(), median, p95, times.back()};
    return counts;
}

std::string RunSummary(const std::vector<MessageVerdict>& verdicts) {
    const RunCounts c = CountRun(verdicts);
    std::string text = "vorn-send: " + std::to_string(c.messages) + (c.messages == 1 ? " message: " : " messages: ") +
                       std::to_string(c.passed) + " passed, " + std::to_string(c.failed) + " failed, " +
                       std::to_string(c.notAnswered) + " not answered";
    for (const auto& [n, what] : {std::pair{c.withoutMonitor, " without a monitor"},
                                  std::pair{c.refused, " refused at the save"}, std::pair{c.skipped, " skipped"}})
        if (n) text += ", " + std::to_string(n) + what;
    text += "\n";
    if (!c.answerTimes) return text + "vorn-send: answer time: no message was answered\n";
    const RunCounts::Times& t = *c.answerTimes;
    return text + "vorn-send: answer time: min " + MillisecondsText(t.min) + " ms, median " +
           MillisecondsText(t.median) + " ms, 95th percentile " + MillisecondsText(t.p95) + " ms, max " +
           MillisecondsText(t.max) + " ms\n";
}

std::string JsonSummary(const std::vector<MessageVerdict>& verdicts) {
    const RunCounts c = CountRun(verdicts);
    std::string json =
        "{\"summary\":{\"messages\":" + std::to_string(c.messages) + ",\"passed\":" + std::to_string(c.passed) +
        ",\"failed\":" + std::to_string(c.failed) + ",\"notAnswered\":" + std::to_string(c.notAnswered) +
        ",\"withoutMonitor\":" + std::to_string(c.withoutMonitor) + ",\"refused\":" + std::to_string(c.refused) +
        ",\"skipped\":" + std::to_string(c.skipped) + ",\"answerMs\":";
    if (!c.answerTimes) return json + "null}}\n";
    const RunCounts::Times& t = *c.answerTimes;
    return json + "{\"min\":" + MillisecondsText(t.min) + ",\"median\":" + MillisecondsText(t.median) +
           ",\"p95\":" + MillisecondsText(t.p95) + ",\"max\":" + MillisecondsText(t.max) + "}}}\n";
}

}  // namespace vorn::send
