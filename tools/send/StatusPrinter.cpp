#include "StatusPrinter.h"

#include <string_view>

#include "StatusTexts.h"

namespace vorn::send {

namespace {

// The decimal number that a status text shows after its caption.
std::string_view NumberIn(std::string_view text, std::string_view caption) { return text.substr(caption.size()); }

}  // namespace

StatusPrinter::StatusPrinter(std::ostream& out, bool json, std::function<std::int32_t()> messageIndex)
    : out_(out), json_(json), messageIndex_(std::move(messageIndex)) {}

void StatusPrinter::SetWindowHandleText(const std::string& text) {
    handleText_ = text;
    if (NumberIn(text, kWindowHandleCaption) == "0") missedMonitor_ = true;
}

void StatusPrinter::SetResultText(const std::string& text) {
    if (json_)
        out_ << "{\"message\":" << messageIndex_() << ",\"handle\":" << NumberIn(handleText_, kWindowHandleCaption)
             << ",\"result\":" << NumberIn(text, kResultCaption) << "}\n";
    else
        out_ << handleText_ << '\n' << text << '\n';
    out_.flush();  // a script watching the output sees each message as it is answered
}

}  // namespace vorn::send
