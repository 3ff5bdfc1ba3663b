#pragma once
// The window's two status lines on standard output: for each answer the window would
// show, its two texts, one line each, or one JSON object. A message the monitor did not
// answer is also said on standard error.

#include <ostream>

#include "MessageVerdict.h"

namespace vorn::send {

class StatusPrinter final {
public:
    // `withVerdicts`: the JSON objects also say what was expected and whether it came.
    StatusPrinter(std::ostream& out, std::ostream& err, bool json, bool withVerdicts)
        : out_(out), err_(err), json_(json), withVerdicts_(withVerdicts) {}

    void Print(const MessageVerdict& verdict);

private:
    std::ostream& out_;
    std::ostream& err_;
    bool json_;
    bool withVerdicts_;
};

}  // namespace vorn::send
