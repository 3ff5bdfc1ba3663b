#include "ProcessMemory.h"

#include <windows.h>
#include <psapi.h>

namespace vorn::bench {

// The working set is Windows' resident memory; it is not split by kind there.
ProcessMemoryKb CurrentMemoryKb() {
    ProcessMemoryKb kb;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        kb.resident = static_cast<long>(counters.WorkingSetSize / 1024);
    }
    return kb;
}

}  // namespace vorn::bench
