#include "StatusPrinter.h"

#include <cstdio>

#include "StatusTexts.h"

namespace vorn::send {

namespace {

std::string Milliseconds(std::chrono::microseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(time.count()) / 1000);
    return text;
}

}  // namespace

void StatusPrinter::Print(const MessageVerdict& verdict) {
    const SendOutcome& outcome = verdict.outcome;
    if (json_) {
        out_ << "{\"message\":" << outcome.messageIndex << ",\"handle\":" << outcome.handle
             << ",\"result\":" << outcome.result << ",\"answered\":" << (outcome.answered ? "true" : "false")
             << ",\"ms\":" << Milliseconds(outcome.answerTime);
        if (withVerdicts_) {
            out_ << ",\"expected\":";
            if (verdict.expected)
                out_ << *verdict.expected;
            else
                out_ << "null";
            out_ << ",\"passed\":" << (verdict.kind == MessageVerdict::Kind::Passed ? "true" : "false");
        }
        out_ << "}\n";
    } else {
        out_ << WindowHandleText(outcome.handle) << '\n' << ResultText(outcome) << '\n';
    }
    out_.flush();  // a script watching the output sees each message as it is answered
    if (verdict.kind == MessageVerdict::Kind::NotAnswered)
        err_ << "vorn-send: " << verdict.name << ": the monitor did not answer" << std::endl;
}

}  // namespace vorn::send
