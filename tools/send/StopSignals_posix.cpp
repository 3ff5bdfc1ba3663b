/*
 * Notes a stop signal in one variable, which the handler sets and StopSignalExitCode turns into an
 * exit code.
 */
#include "StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace vorn::send {

namespace {

// A type that a handler may write at any moment; 0 means none yet, and SIGINT (2) gives 130.
volatile std::sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

}  // namespace

void WatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second one ends the program at once
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignalExitCode() { return stopSignal == 0 ? 0 : 128 + stopSignal; }

void RunEnded() {}

}  // namespace vorn::send
