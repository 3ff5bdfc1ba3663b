/*
 * Writes the bytes to a temporary file and renames it over floor.ini, kReplacesPerSave times, then
 * syncs the folder; the first failing call ends the save.
 */
#include "FloorSave.h"

#include <fcntl.h>
#include <unistd.h>

namespace vorn::bench {

namespace {

bool Replace(const std::string& bytes, bool onDisk) {
    const int fd = ::open(".floor.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool synced = !onDisk || ::fsync(fd) == 0;
    // close comes first so that the descriptor is released even after a failed write, and the
    // rename last, so that a short write does not reach floor.ini.
    return ::close(fd) == 0 && written && synced && ::rename(".floor.tmp", "floor.ini") == 0;
}

bool SyncFolder() {
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace

bool FloorSave(const std::string& bytes) {
    for (int r = 0; r < kReplacesPerSave; ++r)
        if (!Replace(bytes, r + 1 == kReplacesPerSave)) return false;
    return SyncFolder();
}

}  // namespace vorn::bench
