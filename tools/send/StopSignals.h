#pragma once
// A run asked to stop from outside, as a CI job that is cancelled asks: SIGINT, SIGTERM
// or SIGHUP on Linux, Ctrl+C, Ctrl+Break or the console's close on Windows. The first is
// noted, not obeyed at once, so that the run can end or give up the message under way
// and leave its report; a second of the same kind ends the program as it would have. One
// implementation file per platform; CMake picks it.

namespace vorn::send {

// Watches for them from now on.
void WatchStopSignals();

// The exit code the stop asks for (128 + the signal: 130 for SIGINT and Ctrl+C, 143 for
// SIGTERM and the console's close, 129 for SIGHUP), 0 while none has come.
int StopSignalExitCode();

// The run has written its report and summary: a console's close need not wait any more.
void RunEnded();

}  // namespace vorn::send
