#include "RunSummary.h"

#include <algorithm>
#include <cstdio>

namespace vorn::send {

namespace {

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", ms);
    return text;
}

}  // namespace

std::string RunSummary(const std::vector<MessageVerdict>& verdicts) {
    using Kind = MessageVerdict::Kind;
    const auto count = [&](Kind kind) {
        return std::count_if(verdicts.begin(), verdicts.end(), [&](const MessageVerdict& v) { return v.kind == kind; });
    };
    std::string text = "vorn-send: " + std::to_string(verdicts.size()) +
                       " messages: " + std::to_string(count(Kind::Passed)) + " passed, " +
                       std::to_string(count(Kind::UnexpectedAnswer)) + " failed, " +
                       std::to_string(count(Kind::NotAnswered)) + " not answered";
    for (const auto& [kind, what] :
         {std::pair{Kind::NoMonitor, " without a monitor"}, std::pair{Kind::SaveRefused, " refused at the save"},
          std::pair{Kind::Skipped, " skipped"}})
        if (const auto n = count(kind)) text += ", " + std::to_string(n) + what;
    text += "\n";

    std::vector<double> times;  // of the messages answered, in milliseconds
    for (const MessageVerdict& v : verdicts)
        if (v.outcome.answered) times.push_back(static_cast<double>(v.outcome.answerTime.count()) / 1000);
    if (times.empty()) return text + "vorn-send: answer time: no message was answered\n";
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    // The nearest rank: the smallest time that 95 % of the answers take at most.
    const double p95 = times[(95 * n + 99) / 100 - 1];
    return text + "vorn-send: answer time: min " + Milliseconds(times.front()) + ", median " + Milliseconds(median) +
           ", 95th percentile " + Milliseconds(p95) + ", max " + Milliseconds(times.back()) + "\n";
}

}  // namespace vorn::send
