#pragma once
// The system calls through which the POSIX settings file reaches the disk. Tests put
// a subclass in between to make any one of them fail, as a full disk or a rival would.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "ProfileFile.h"

namespace vorn {

class PosixFileCalls {
public:
    virtual ~PosixFileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
    virtual ssize_t Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
    virtual int Close(int fd) { return ::close(fd); }
    virtual int Stat(const char* path, struct stat* st) { return ::stat(path, st); }
    virtual int Fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
    virtual int Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
    virtual int Fsync(int fd) { return ::fsync(fd); }
    virtual int Rename(const char* from, const char* to) { return ::rename(from, to); }
    virtual int Unlink(const char* path) { return ::unlink(path); }
    virtual bool CanWrite(const char* path) { return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0; }
};

std::unique_ptr<ProfileFile> OpenPosixProfileFile(const std::string& fileName, std::shared_ptr<PosixFileCalls> calls);

}  // namespace vorn
