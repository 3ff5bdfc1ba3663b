#pragma once
// vorn-send's exit codes, and which one a run ends with where several apply.

namespace vorn::send {

enum class ExitCode : int {
    AllPassed = 0,         // every message reached a monitor that answered it as expected
    NoMonitor = 1,         // some message found no monitor
    Usage = 2,             // a command line or data file it cannot take: nothing was sent
    Stopped = 3,           // a save was refused, or the output or the report was not written
    UnexpectedAnswer = 4,  // some answer differed from the one expected
    NotAnswered = 5,       // the monitor did not answer some message
};

// The one of the two that the run ends with: 2, then 3, 1, 5, 4 and 0.
constexpr ExitCode Graver(ExitCode a, ExitCode b) {
    constexpr ExitCode kOrder[] = {ExitCode::Usage,       ExitCode::Stopped,          ExitCode::NoMonitor,
                                   ExitCode::NotAnswered, ExitCode::UnexpectedAnswer, ExitCode::AllPassed};
    for (const ExitCode code : kOrder)
        if (a == code || b == code) return code;
    return a;
}

}  // namespace vorn::send
