#pragma once
// The window's two status lines on standard output: for each answer the window would
// show, its two texts, one line each, or one JSON object.

#include <ostream>

namespace vorn::send {

struct MessageVerdict;

class StatusPrinter final {
public:
    // `withVerdicts`: the JSON objects also say what was expected and whether it came.
    StatusPrinter(std::ostream& out, bool json, bool withVerdicts)
        : out_(out), json_(json), withVerdicts_(withVerdicts) {}

    void Print(const MessageVerdict& verdict);

private:
    std::ostream& out_;
    bool json_;
    bool withVerdicts_;
};

}  // namespace vorn::send
