// A save of the record through the store beside its floor (FloorSave, on a file of the same
// size), taking turns message by message in one scratch folder, so that both meet the disk
// as it is at each moment: on a busy machine, where whole runs of either wander by seconds,
// their ratio holds still. Prints the milliseconds of N saves, of N floors, and the ratio.
//   SaveBesideFloor [N]     (default 1,000)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FieldCatalogue.h"
#include "FloorSave.h"
#include "MessageRecord.h"
#include "TempFolder.h"

int main(int argc, char** argv) {
    using namespace vorn;
    using Clock = std::chrono::steady_clock;
    const long messages = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;

    test::TempFolder folder;
    const StoreOpener open = [] { return OpenSettingsStore(); };
    RecordValues rows;
    LoadMessageInfo(rows, open);  // the defaults, as a first batch saves them
    rows.SetRowText("dwSessionStatus", "0,1,2");
    SaveMessageInfo(smMulti, 0, rows, open);
    const std::string bytes(std::filesystem::file_size("VornSender.ini"), 'x');

    const auto msOf = [](auto&& step) {
        const auto start = Clock::now();
        step();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto floor = [&] {
        if (bench::FloorSave(bytes)) return;
        std::perror("SaveBesideFloor: floor");
        std::exit(1);
    };
    double saveMs = 0, floorMs = 0;
    for (long m = 0; m < messages; ++m) {
        const auto save = [&] { SaveMessageInfo(smMulti, static_cast<std::int32_t>(m % 3), rows, open); };
        // Each goes first every other message, so that neither always finds the disk after the other.
        if (m % 2 == 0) {
            saveMs += msOf(save);
            floorMs += msOf(floor);
        } else {
            floorMs += msOf(floor);
            saveMs += msOf(save);
        }
    }
    std::printf("%.1f %.1f %.3f\n", saveMs, floorMs, saveMs / floorMs);
    return 0;
}
