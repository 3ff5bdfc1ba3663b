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

std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) text.resize(text.size() + 4096);  // the file may have grown
        const ssize_t n = ::read(fd.Get(), text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    text.resize(filled);
    return text;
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

class PosixProfileFile final : public ProfileFile {
public:
    explicit PosixProfileFile(std::string path) : path_(std::move(path)) {}

    std::optional<std::string> Read(std::string_view section, std::string_view key) override {
        const auto text = ReadWholeFile(path_);
        if (!text) return std::nullopt;
        return ini::FindValue(*text, section, key);
    }

    bool Write(std::string_view section, std::string_view key, std::string_view value) override {
        const std::string target = ResolvedTarget();
        struct stat st {};
        const bool exists = ::stat(target.c_str(), &st) == 0;
        if (!exists && errno != ENOENT) return false;
        std::string text;
        if (exists) {
            if (!S_ISREG(st.st_mode)) return false;
            // A file without write permission is read-only for the tool, even for root.
            if ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
                return false;
            auto current = ReadWholeFile(target);
            if (!current) return false;
            text = std::move(*current);
        }
        const std::string updated = ini::SetValue(text, section, key, value);
        if (!ReplaceFile(target, updated, exists ? &st : nullptr)) return false;
        written_ = true;
        return true;
    }

    void Flush() override {
        if (!written_) return;
        const std::string target = ResolvedTarget();
        FileDescriptor file(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.Valid()) ::fsync(file.Get());
        FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.Valid()) ::fsync(folder.Get());
        written_ = false;
    }

private:
    // A settings file that is a symbolic link stays one: its target is replaced.
    std::string ResolvedTarget() const {
        struct stat st {};
        if (::lstat(path_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path_;
        char resolved[PATH_MAX];
        return ::realpath(path_.c_str(), resolved) ? std::string(resolved) : path_;
    }

    static bool ReplaceFile(const std::string& target, std::string_view text, const struct stat* old) {
        const std::size_t slash = target.rfind('/');
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        const std::string temp = FolderOf(target) + "/." + base + "." + std::to_string(::getpid()) + ".tmp";
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd.Valid()) return false;
        bool ok = true;
        if (old) {
            ok = ::fchmod(fd.Get(), old->st_mode & 07777) == 0;
            if (ok && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()))
                (void)!::fchown(fd.Get(), old->st_uid, old->st_gid);  // only root can; others keep their own
        }
        ok = ok && WriteAll(fd.Get(), text);
        ok = fd.Close() && ok;
        ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
        if (!ok) ::unlink(temp.c_str());
        return ok;
    }

    std::string path_;
    bool written_ = false;
};

}  // namespace

std::string DefaultSettingsFileName() { return "./VornSender.ini"; }

std::unique_ptr<ProfileFile> OpenProfileFile(const std::string& fileName) {
    return std::make_unique<PosixProfileFile>(fileName);
}

}  // namespace vorn
