#include "StatusPrinter.h"

#include "ScenarioRun.h"
#include "StatusTexts.h"

namespace vorn::send {

void StatusPrinter::Print(const MessageVerdict& verdict) {
    const SendOutcome& outcome = verdict.outcome;
    if (json_) {
        out_ << "{\"message\":" << outcome.messageIndex << ",\"handle\":" << outcome.handle
             << ",\"result\":" << outcome.result;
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
        out_ << WindowHandleText(outcome.handle) << '\n' << ResultText(outcome.result) << '\n';
    }
    out_.flush();  // a script watching the output sees each message as it is answered
}

}  // namespace vorn::send
