#pragma once
// The system calls through which the POSIX settings file reaches the disk. Tests put
// a subclass in between to make any one of them fail, as a full disk or a rival would.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "ProfileFile.h"

namespace vorn {

// Names are relative to a folder's descriptor, so that the folder the store found is
// the one it keeps using; StatAt looks at a link itself, not at what it points to.
class PosixFileCalls {
public:
    virtual ~PosixFileCalls() = default;
    virtual int Open(const char* path, int flags) { return ::open(path, flags); }
    virtual int OpenAt(int folder, const char* name, int flags, mode_t mode) {
        return ::openat(folder, name, flags, mode);
    }
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
    virtual ssize_t Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
    virtual int Close(int fd) { return ::close(fd); }
    virtual int StatAt(int folder, const char* name, struct stat* st) {
        return ::fstatat(folder, name, st, AT_SYMLINK_NOFOLLOW);
    }
    virtual int Fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
    virtual int Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
    virtual int Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
    virtual ssize_t ReadLinkAt(int folder, const char* name, char* buffer, std::size_t size) {
        return ::readlinkat(folder, name, buffer, size);
    }
    virtual int Fsync(int fd) { return ::fsync(fd); }
    virtual int Ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
    virtual int RenameAt(int folder, const char* from, const char* to) { return ::renameat(folder, from, folder, to); }
    virtual int UnlinkAt(int folder, const char* name) { return ::unlinkat(folder, name, 0); }
    virtual bool CanWrite(int folder, const char* name) { return ::faccessat(folder, name, W_OK, AT_EACCESS) == 0; }
    // The names in a folder; empty when it cannot be listed.
    virtual std::vector<std::string> ListFolder(int folder);
    // True only when no process of that id exists any more.
    virtual bool ProcessIsGone(pid_t pid);
};

std::unique_ptr<ProfileFile> OpenPosixProfileFile(const std::string& fileName, std::shared_ptr<PosixFileCalls> calls);

}  // namespace vorn
