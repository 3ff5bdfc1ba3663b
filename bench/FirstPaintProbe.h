#pragma once
// For scripts/startup-bench: reports when a window is first painted and how much
// memory the process holds once its start has settled, then ends the process.
// Output, one line each: "first-paint-ns N" (the wall clock, as `date +%s%N` gives it)
// and "memory-kb RSS ANON FILE SHMEM" (see ProcessMemory.h).

#include <wx/timer.h>
#include <wx/window.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ProcessMemory.h"

namespace vorn::bench {

inline void ProbeFirstPaint(wxWindow* window) {
    // The memory is read once the first paint is well over and the start has settled.
    static wxTimer settle;
    settle.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        const auto kb = CurrentMemoryKb();
        std::printf("memory-kb %ld %ld %ld %ld\n", kb.resident, kb.anonymous, kb.file, kb.shared);
        std::fflush(stdout);
        std::_Exit(0);
    });
    window->Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
        event.Skip();
        if (settle.IsRunning()) return;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first-paint-ns %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        settle.StartOnce(500);
    });
}

}  // namespace vorn::bench
