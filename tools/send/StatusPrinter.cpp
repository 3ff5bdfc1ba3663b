#include "StatusPrinter.h"

#include "StatusTexts.h"

namespace vorn::send {

void StatusPrinter::ShowOutcome(const SendOutcome& outcome) {
    if (outcome.handle == 0) missedMonitor_ = true;
    if (json_)
        out_ << "{\"message\":" << outcome.messageIndex << ",\"handle\":" << outcome.handle
             << ",\"result\":" << outcome.result << "}\n";
    else
        out_ << WindowHandleText(outcome.handle) << '\n' << ResultText(outcome.result) << '\n';
    out_.flush();  // a script watching the output sees each message as it is answered
}

}  // namespace vorn::send
