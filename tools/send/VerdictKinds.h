#pragma once
// What each kind of verdict leads to, said once for all who read it: --bail and the JSON
// lines (whether it passed), the exit code, the summary and the progress line (its count's
// words), the JSON summary (its count's name) and the JUnit report (its testcase's child).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "ExitCode.h"
#include "MessageVerdict.h"

namespace vorn::send {

struct VerdictKindFacts {
    MessageVerdict::Kind kind;
    bool passes;                     // --bail goes on after it; the JSON lines say "passed":true
    ExitCode exit;                   // the run's, where no graver one came
    std::string_view countWords;     // after its count: "1 not answered"
    bool countedWhenNone;            // said at 0 too
    std::string_view jsonName;       // its count's, in the JSON summary
    std::string_view reportElement;  // "failure", "error" or "skipped"; none for a message that passed
    std::string_view reportType;     // the failure's or the error's type
    std::string_view said;           // what is said of such a message; none where the verdict has its own words
};

// One row a kind, in the kinds' order, which is the summary's.
inline constexpr std::array<VerdictKindFacts, 6> kVerdictKinds{{
    {MessageVerdict::Kind::Passed, true, ExitCode::AllPassed, "passed", true, "passed", "", "", ""},
    {MessageVerdict::Kind::UnexpectedAnswer, false, ExitCode::UnexpectedAnswer, "failed", true, "failed", "failure",
     "unexpected answer", ""},
    {MessageVerdict::Kind::NotAnswered, false, ExitCode::NotAnswered, "not answered", true, "notAnswered", "error",
     "not answered", "the monitor did not answer"},
    {MessageVerdict::Kind::NoMonitor, false, ExitCode::NoMonitor, "without a monitor", false, "withoutMonitor", "error",
     "no monitor", "no monitor was found (handle 0)"},
    {MessageVerdict::Kind::SaveRefused, false, ExitCode::Stopped, "refused at the save", false, "refused", "error",
     "save refused", ""},
    {MessageVerdict::Kind::Skipped, false, ExitCode::AllPassed, "skipped", false, "skipped", "skipped", "",
     "not sent: the run stopped before it"},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kVerdictKinds.size(); ++i)
            if (static_cast<std::size_t>(kVerdictKinds[i].kind) != i) return false;
        return true;
    }(),
    "kVerdictKinds has its rows in the kinds' order");

constexpr const VerdictKindFacts& FactsOf(MessageVerdict::Kind kind) {
    return kVerdictKinds[static_cast<std::size_t>(kind)];
}

// What is said of a message that did not pass: its kind's words, or its own (the answer
// against the one expected, the store's refusal).
std::string WhatWentWrong(const MessageVerdict& verdict);

}  // namespace vorn::send
