// The floor under a batch's pace, alone (FloorSave: the crash-safe replaces of a save and
// its two fsyncs, with nothing of the tool's own), one save's worth for each of N messages.
// Prints the milliseconds N messages took.
//   SaveFloor N [FILE_BYTES]     (in the current folder; default 1,500 bytes)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FloorSave.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: SaveFloor N [FILE_BYTES]\n");
        return 2;
    }
    const long messages = std::strtol(argv[1], nullptr, 10);
    const std::string bytes(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1500, 'x');
    const auto start = std::chrono::steady_clock::now();
    for (long m = 0; m < messages; ++m)
        if (!vorn::bench::FloorSave(bytes)) {
            std::perror("SaveFloor");
            return 1;
        }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f\n", ms);
    std::remove("floor.ini");
    return 0;
}
