/*
 * Fills the figures by reading Linux's /proc/self/status word by word; if it cannot be opened, the
 * loop does not run and they stay 0.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <string>

namespace vorn::bench {

ProcessMemoryKb CurrentMemoryKb() {
    ProcessMemoryKb kb;
    std::ifstream status("/proc/self/status");
    std::string key;
    std::string unit;
    while (status >> key) {
        long* field = key == "VmRSS:"      ? &kb.resident
                      : key == "RssAnon:"  ? &kb.anonymous
                      : key == "RssFile:"  ? &kb.file
                      : key == "RssShmem:" ? &kb.shared
                                           : nullptr;
        if (field != nullptr) {
            status >> *field >> unit;
        } else {
            // Drops the rest of the line, so that its values are not read as keys.
            status.ignore(1 << 20, '\n');
        }
    }
    return kb;
}

}  // namespace vorn::bench
