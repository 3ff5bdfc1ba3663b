// The settings file on POSIX systems. Every write replaces the whole file through a
// temporary file in the same folder and a rename, so the file on disk is always
// either the old one or the new one, never half-written.

#include "ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "IniText.h"

namespace vorn {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    bool Close() {
        if (fd_ < 0) return true;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// Reads the open file whole into `text`, reusing its buffer.
bool ReadWholeFile(int fd, std::size_t sizeHint, std::string& text) {
    text.resize(sizeHint + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) text.resize(text.size() * 2);  // the file grew since it was measured
        const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        filled += static_cast<std::size_t>(n);
        if (n == 0 || filled < text.size()) break;  // a short read of a regular file is its end
    }
    text.resize(filled);
    return true;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Which version of the file the cached text is; a file replaced or changed by anyone
// else since it was read has another identity and is read again.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    static FileIdentity Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

class PosixProfileFile final : public ProfileFile {
public:
    explicit PosixProfileFile(const std::string& path) : target_(ResolvedTarget(path)), folder_(FolderOf(target_)) {
        const std::size_t slash = target_.rfind('/');
        const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
        temp_ = folder_ + "/." + base + "." + std::to_string(::getpid()) + ".tmp";
    }

    std::optional<std::string> Read(std::string_view section, std::string_view key) override {
        struct stat st {};
        if (!LoadText(st)) return std::nullopt;
        return ini::FindValue(text_, section, key);
    }

    bool Write(std::string_view section, std::string_view key, std::string_view value) override {
        struct stat st {};
        const bool exists = LoadText(st);
        if (!exists && errno != ENOENT) return false;
        // A file without write permission is read-only for the tool, even for root.
        if (exists && ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0))
            return false;
        const ini::Edit edit = ini::EditForValue(text_, section, key, value);
        edit.ApplyTo(text_);
        if (!ReplaceFile(exists ? &st : nullptr)) {
            textIdentity_ = {};  // the cached text no longer matches the file
            return false;
        }
        written_ = true;
        return true;
    }

    void Flush() override {
        if (!written_) return;
        FileDescriptor file(::open(target_.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.Valid()) ::fsync(file.Get());
        FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.Valid()) ::fsync(folder.Get());
        written_ = false;
    }

private:
    // A settings file that is a symbolic link stays one: its target is replaced.
    static std::string ResolvedTarget(const std::string& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char resolved[PATH_MAX];
        return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    }

    // Brings text_ up to date with the file; false (errno set) when there is no
    // readable regular file, with text_ then empty.
    bool LoadText(struct stat& st) {
        if (::stat(target_.c_str(), &st) != 0) return Forget();
        if (!S_ISREG(st.st_mode)) return Forget(EISDIR);
        if (FileIdentity::Of(st) == textIdentity_) return true;
        FileDescriptor fd(::open(target_.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return Forget(errno ? errno : EISDIR);
        if (!ReadWholeFile(fd.Get(), static_cast<std::size_t>(st.st_size), text_)) return Forget();
        textIdentity_ = FileIdentity::Of(st);
        return true;
    }

    bool Forget(int error = errno) {
        text_.clear();
        textIdentity_ = {};
        errno = error;
        return false;
    }

    bool ReplaceFile(const struct stat* old) {
        FileDescriptor fd(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd.Valid()) return false;
        bool ok = true;
        if (old) {
            ok = ::fchmod(fd.Get(), old->st_mode & 07777) == 0;
            if (ok && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()))
                (void)!::fchown(fd.Get(), old->st_uid, old->st_gid);  // only root can; others keep their own
        }
        ok = ok && WriteAll(fd.Get(), text_);
        struct stat written {};
        ok = ok && ::fstat(fd.Get(), &written) == 0;
        ok = fd.Close() && ok;
        ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
        if (!ok) {
            ::unlink(temp_.c_str());
            return false;
        }
        textIdentity_ = FileIdentity::Of(written);
        return true;
    }

    std::string target_;
    std::string folder_;
    std::string temp_;
    std::string text_;  // the file as last read or written by this store
    FileIdentity textIdentity_;
    bool written_ = false;
};

}  // namespace

std::string DefaultSettingsFileName() { return "./VornSender.ini"; }

std::unique_ptr<ProfileFile> OpenProfileFile(const std::string& fileName) {
    return std::make_unique<PosixProfileFile>(fileName);
}

}  // namespace vorn
