#pragma once
// How much memory the process holds, for scripts/startup-bench's probes; one file per
// platform (ProcessMemory_posix.cpp, ProcessMemory_win32.cpp), chosen by CMake.

namespace vorn::bench {

// Kilobytes: resident in all, and of it anonymous, file-backed and shared memory.
// Where the system does not split the resident memory, the three parts are 0.
struct ProcessMemoryKb {
    long resident = 0;
    long anonymous = 0;
    long file = 0;
    long shared = 0;
};

ProcessMemoryKb CurrentMemoryKb();

}  // namespace vorn::bench
