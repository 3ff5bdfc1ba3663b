/*
 * Boils the verdicts down to counts and four answer times, then writes them as lines of text or as
 * one JSON object. Both writers go through CountRun, so the same list gives the same numbers in
 * either form. Only answered messages lend a time; without one, answerTimes stays empty and the
 * writers say so instead.
 */
#include "RunSummary.h"

#include <algorithm>

#include "DurationText.h"

namespace vorn::send {

RunCounts CountRun(const std::vector<MessageVerdict>& verdicts) {
    RunCounts counts;
    counts.messages = verdicts.size();
    std::vector<std::chrono::duration<double, std::milli>> times;  // of the messages answered
    for (const MessageVerdict& v : verdicts) {
        counts.kinds.Add(v.kind);
        if (v.outcome.answered) times.push_back(v.outcome.answerTime);
    }
    // Past this point there is at least one time, which front(), back() and the indexes below rely
    // on.
    if (times.empty()) return counts;
    std::sort(times.begin(), times.end());
    // With 20 times the 95th percentile is (1900 + 99) / 100 - 1 = index 18, the 19th smallest;
    // with 10 it is index 9, the largest.
    const std::size_t n = times.size();
    const auto median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    // The nearest rank: the smallest time that 95 % of the answers take at most.
    const auto p95 = times[(95 * n + 99) / 100 - 1];
    counts.answerTimes = RunCounts::Times{times.front(), median, p95, times.back()};
    return counts;
}

std::string RunSummary(const std::vector<MessageVerdict>& verdicts) {
    const RunCounts c = CountRun(verdicts);
    const std::string text = "vorn-send: " + std::to_string(c.messages) +
                             (c.messages == 1 ? " message: " : " messages: ") + c.kinds.Text() + "\n";
    if (!c.answerTimes) return text + "vorn-send: answer time: no message was answered\n";
    const RunCounts::Times& t = *c.answerTimes;
    return text + "vorn-send: answer time: min " + MillisecondsText(t.min) + " ms, median " +
           MillisecondsText(t.median) + " ms, 95th percentile " + MillisecondsText(t.p95) + " ms, max " +
           MillisecondsText(t.max) + " ms\n";
}

std::string JsonSummary(const std::vector<MessageVerdict>& verdicts) {
    const RunCounts c = CountRun(verdicts);
    std::string json = "{\"summary\":{\"messages\":" + std::to_string(c.messages);
    // Each kind in the table gets its key, even with a count of zero.
    for (const VerdictKindFacts& facts : kVerdictKinds)
        json += ",\"" + std::string(facts.jsonName) + "\":" + std::to_string(c.kinds.Of(facts.kind));
    json += ",\"answerMs\":";
    if (!c.answerTimes) return json + "null}}\n";
    const RunCounts::Times& t = *c.answerTimes;
    return json + "{\"min\":" + MillisecondsText(t.min) + ",\"median\":" + MillisecondsText(t.median) +
           ",\"p95\":" + MillisecondsText(t.p95) + ",\"max\":" + MillisecondsText(t.max) + "}}}\n";
}

}  // namespace vorn::send
