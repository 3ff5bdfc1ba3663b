#pragma once
// The window's two status lines on standard output: for each answer the window would
// show, its two texts, one line each, or one JSON object (with the message's name). A
// message that did not pass is also said on standard error, by its name. On a terminal,
// standard error keeps one line up to date with how far the run has come; never in a
// file or a pipe. Quiet, it prints none of this.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "MessageVerdict.h"
#include "VerdictTally.h"

namespace vorn::send {

class StatusPrinter final {
public:
    struct Style {
        bool json = false;
        bool withVerdicts = false;  // the JSON objects also say what was expected and whether it came
        bool quiet = false;         // --quiet: nothing for each message
        bool progressLine = false;  // standard error is a terminal
    };
    StatusPrinter(std::ostream& out, std::ostream& err, Style style) : out_(out), err_(err), style_(style) {}

    // The run's size, for the progress line.
    void StartRun(std::int32_t count);
    void Print(const MessageVerdict& verdict);
    // Clears the progress line, so that what follows on standard error starts a line of its own.
    void EndRun();

private:
    void ClearProgress();

    std::ostream& out_;
    std::ostream& err_;
    Style style_;
    std::int32_t count_ = 0;
    std::int32_t done_ = 0;
    VerdictTally tally_;
    std::chrono::steady_clock::time_point start_;
    std::size_t progressWidth_ = 0;  // of the line on screen, 0 when there is none
};

// `text` as a JSON string, quotes and all; bytes that are no UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace vorn::send
