// The floor under a batch's pace: for each message, what a save must do at the least to
// be crash-safe and on disk after it, with nothing of the tool's own: 28 replaces of a file
// of the settings file's size through a temporary file and a rename, the last of them put
// on disk before its rename (an fsync of the temporary file) and after it (an fsync of the
// folder), as the store's last write is. Prints the milliseconds N messages took.
//   SaveFloor N [FILE_BYTES]     (in the current folder; default 1,500 bytes)

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kReplacesPerMessage = 28;  // "Type" and the 27 fields, each a write of its own

bool Replace(const std::string& bytes, bool onDisk) {
    const int fd = ::open(".floor.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool synced = !onDisk || ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && synced && ::rename(".floor.tmp", "floor.ini") == 0;
}

bool SyncFolder() {
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: SaveFloor N [FILE_BYTES]\n");
        return 2;
    }
    const long messages = std::strtol(argv[1], nullptr, 10);
    const std::string bytes(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1500, 'x');
    const auto start = std::chrono::steady_clock::now();
    for (long m = 0; m < messages; ++m) {
        for (int r = 0; r < kReplacesPerMessage; ++r)
            if (!Replace(bytes, r + 1 == kReplacesPerMessage)) {
                std::perror("SaveFloor: replace");
                return 1;
            }
        if (!SyncFolder()) {
            std::perror("SaveFloor: fsync");
            return 1;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f\n", ms);
    ::unlink("floor.ini");
    return 0;
}
