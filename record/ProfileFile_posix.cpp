// The settings file on POSIX systems. Every write replaces the whole file through a
// temporary file in the same folder and a rename, so the file on disk is always
// either the old one or the new one, never half-written (but for a writable file in a
// folder the user may not write in, which is written in place, as the profile functions
// write it). A save's last write puts the
// temporary file on disk before its rename and the folder after it: a file system that
// may commit a rename before the data it names would otherwise bring back an empty file
// after a power cut.

#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "EncodedText.h"
#include "IniText.h"
#include "PlainText.h"
#include "PosixFileCalls.h"

namespace vorn {

namespace {

class FileDescriptor {
public:
    FileDescriptor(PosixFileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    bool Close() {
        if (fd_ < 0) return true;
        const int rc = calls_.Close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    PosixFileCalls& calls_;
    int fd_;
};

// A folder held open for the life of the store.
class FolderHandle {
public:
    FolderHandle(PosixFileCalls& calls, int fd) : calls_(&calls), fd_(fd) {}
    FolderHandle(FolderHandle&& other) noexcept : calls_(other.calls_), fd_(std::exchange(other.fd_, -1)) {}
    FolderHandle& operator=(FolderHandle&& other) noexcept {
        std::swap(calls_, other.calls_);
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FolderHandle() {
        if (fd_ >= 0) calls_->Close(fd_);
    }
    int Get() const { return fd_; }

private:
    PosixFileCalls* calls_;
    int fd_;
};

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int kMostLinksFollowed = 40;  // as many as the kernel follows

// Adds the names of `path` to `names`, where the next to walk is the last.
void PushNames(const std::string& path, std::vector<std::string>& names) {
    std::size_t end = path.size();
    while (end > 0) {
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        if (end > begin) names.push_back(path.substr(begin, end - begin));
        if (slash == std::string::npos) break;
        end = slash;
    }
}

std::string ReadLinkAt(PosixFileCalls& calls, int folder, const std::string& name) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = calls.ReadLinkAt(folder, name.c_str(), target.data(), target.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < target.size()) return target.substr(0, static_cast<std::size_t>(n));
        target.resize(target.size() * 2);
    }
}

// Which version of the file the cached text is; a file replaced or changed by anyone
// else since it was read has another identity and is read again.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    static FileIdentity Of(const struct stat& st) { return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// Where the settings file is: the folder that holds it, held open, and its name there.
struct FileLocation {
    FolderHandle folder;
    std::string name;
};

// Anyone may put a link into a sticky, world-writable folder such as /tmp, and point it
// at a file of whoever runs the tool there. So, as the kernel does where it guards
// such links, one is followed only when it belongs to this user or to the folder's
// owner, whatever the kernel's own setting.
bool MayFollow(PosixFileCalls& calls, int folder, const struct stat& link) {
    struct stat st {};
    if (calls.Fstat(folder, &st) != 0) return false;
    const bool shared = (st.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

// Finds the folder that holds the file and the file's name there, one name at a time,
// following links itself. A settings file that is a link stays one: its target is
// replaced. Nothing when the file cannot be reached or a link may not be followed; the
// file is then neither read nor written.
std::optional<FileLocation> FindFile(PosixFileCalls& calls, const std::string& path) {
    std::vector<std::string> names;
    PushNames(path, names);
    FolderHandle folder(calls, calls.Open(path.starts_with('/') ? "/" : ".", kFolderFlags));
    for (int links = 0; folder.Get() >= 0 && !names.empty();) {
        std::string name = std::move(names.back());
        names.pop_back();
        if (name == ".") continue;
        struct stat st {};
        if (calls.StatAt(folder.Get(), name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            if (++links > kMostLinksFollowed) return errno = ELOOP, std::nullopt;
            if (!MayFollow(calls, folder.Get(), st)) return errno = EACCES, std::nullopt;
            const std::string target = ReadLinkAt(calls, folder.Get(), name);
            if (target.empty()) return std::nullopt;
            PushNames(target, names);
            if (target.starts_with('/')) folder = FolderHandle(calls, calls.Open("/", kFolderFlags));
        } else if (names.empty()) {
            return FileLocation{std::move(folder), std::move(name)};  // the file itself, or where a new one goes
        } else {
            folder = FolderHandle(calls, calls.OpenAt(folder.Get(), name.c_str(), kFolderFlags | O_NOFOLLOW, 0));
        }
    }
    return std::nullopt;
}

class PosixProfileFile final : public ProfileFile {
public:
    // `location` is nothing when the file cannot be reached (`unreachable` says why): every
    // read and write then fails.
    PosixProfileFile(std::shared_ptr<PosixFileCalls> calls, std::optional<FileLocation> location, int unreachable)
        : calls_(std::move(calls)),
          unreachable_(unreachable),
          found_(location.has_value()),
          folder_(location ? std::move(location->folder) : FolderHandle(*calls_, -1)),
          name_(location ? std::move(location->name) : std::string()),
          tempPrefix_("." + name_ + "."),
          temp_(tempPrefix_ + std::to_string(::getpid()) + ".tmp") {}

    std::optional<std::string> Read(std::string_view section, std::string_view key) override {
        struct stat st {};
        if (!found_ || LoadText(st) != 0) return std::nullopt;
        return ini::FindValue(text_.Text(), section, key);
    }

    std::optional<WriteFailure> Write(std::string_view section, std::string_view key, std::string_view value,
                                      OnDisk onDisk) override {
        if (!found_) return SystemWriteFailure(unreachable_);
        // Someone else may replace the file while this write is under way: then the
        // edit is made again on their version rather than overwriting it.
        for (int attempt = 0; attempt < 3; ++attempt) {
            struct stat st {};
            const int loadError = LoadText(st);
            const bool exists = loadError == 0;
            if (!exists && loadError != ENOENT) return SystemWriteFailure(loadError);
            // A file without write permission is read-only for the tool, even for root.
            if (exists && (st.st_mode & 0222) == 0) return WriteFailure{WriteReason::ReadOnlyFile, {}};
            if (exists && euid_ != 0 && !calls_->CanWrite(Folder(), name_.c_str())) return SystemWriteFailure(EACCES);
            const FileIdentity before = textIdentity_;
            // A value that the file's encoding cannot hold is refused, the file left as it was.
            if (!text_.Apply(ini::EditForValue(text_.Text(), section, key, value)))
                return WriteFailure{WriteReason::NotInFileEncoding, {}};
            textIdentity_ = {};  // text_ is ahead of the file until the rename
            const Replaced replaced = ReplaceFile(exists ? &st : nullptr, before, onDisk);
            switch (replaced.outcome) {
                case Replaced::Yes:
                    written_ = true;
                    notOnDisk_ = onDisk == OnDisk::AtFlush;
                    return std::nullopt;
                case Replaced::Failed: return SystemWriteFailure(replaced.error);
                case Replaced::ChangedMeanwhile: continue;
            }
        }
        return WriteFailure{WriteReason::InUse, {}};  // changed by another program at every attempt
    }

    void Flush() override {
        if (notOnDisk_) {
            FileDescriptor file(*calls_, calls_->OpenAt(Folder(), name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0));
            if (file.Valid()) calls_->Fsync(file.Get());
            SyncFolder();
        }
        notOnDisk_ = false;
        if (written_) RemoveLeftoverTemporaryFiles();
        written_ = false;
    }

private:
    struct Replaced {
        enum Outcome { Yes, Failed, ChangedMeanwhile } outcome;
        int error = 0;  // of the call that failed
    };
    static Replaced Failing(int error) { return {Replaced::Failed, error != 0 ? error : EIO}; }

    int Folder() const { return folder_.Get(); }

    // Puts the folder's names on disk, the last rename among them; the answer is not awaited as an error.
    void SyncFolder() {
        FileDescriptor folder(*calls_, calls_->OpenAt(Folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
        if (folder.Valid()) calls_->Fsync(folder.Get());
    }

    FileIdentity CurrentIdentity(struct stat& st) {
        if (calls_->StatAt(Folder(), name_.c_str(), &st) != 0) return {};
        return FileIdentity::Of(st);
    }

    // Brings text_ up to date with the file: 0, or the error that left no readable
    // regular file (text_ then empty), taken from the call that failed.
    int LoadText(struct stat& st) {
        // A link put in its place since it was found is not followed: not a regular file.
        if (calls_->StatAt(Folder(), name_.c_str(), &st) != 0) return Forget(errno);
        if (!S_ISREG(st.st_mode)) return Forget(EISDIR);
        if (FileIdentity::Of(st) == textIdentity_) return 0;
        FileDescriptor fd(*calls_, calls_->OpenAt(Folder(), name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0));
        if (!fd.Valid()) return Forget(errno);
        if (calls_->Fstat(fd.Get(), &st) != 0) return Forget(errno);
        if (!S_ISREG(st.st_mode)) return Forget(EISDIR);
        if (const int error = ReadAll(fd.Get(), static_cast<std::size_t>(st.st_size)); error != 0) return Forget(error);
        textIdentity_ = FileIdentity::Of(st);
        return 0;
    }

    int Forget(int error) {
        text_.Clear();
        textIdentity_ = {};
        return error;
    }

    // 0, or the error of the read that failed.
    int ReadAll(int fd, std::size_t sizeHint) {
        std::string bytes(sizeHint + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            if (filled == bytes.size()) bytes.resize(bytes.size() * 2);  // the file grew since it was measured
            const ssize_t n = calls_->Read(fd, bytes.data() + filled, bytes.size() - filled);
            const int error = n < 0 ? errno : 0;
            if (error == EINTR) continue;
            if (error != 0) return error;
            filled += static_cast<std::size_t>(n);
            if (n == 0 || filled < bytes.size()) break;  // a short read of a regular file is its end
        }
        bytes.resize(filled);
        text_.Assign(std::move(bytes));
        return 0;
    }

    // 0, or the error of the write that failed (a write that wrote nothing: a full disk).
    int WriteAll(int fd, std::string_view data) {
        while (!data.empty()) {
            const ssize_t n = calls_->Write(fd, data.data(), data.size());
            const int error = n < 0 ? errno : 0;
            if (error == EINTR) continue;
            if (n < 0) return error;
            if (n == 0) return ENOSPC;
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return 0;
    }

    Replaced ReplaceFile(const struct stat* old, const FileIdentity& readFrom, OnDisk onDisk) {
        FileDescriptor fd(*calls_, OpenNewTemporaryFile());
        if (!fd.Valid()) {
            const int error = errno;
            // A folder the user may not write in, holding a file the user may: the file is
            // written in place, as the profile functions write it.
            if (old && (error == EACCES || error == EPERM)) return WriteInPlace(readFrom, onDisk);
            return Failing(error);
        }
        int error = 0;
        const auto failed = [&](bool callFailed) {
            if (callFailed && error == 0) error = errno != 0 ? errno : EIO;
            return error != 0;
        };
        if (createdMode_ == kModeUnknown) {
            struct stat created {};
            if (!failed(calls_->Fstat(fd.Get(), &created) != 0))
                createdMode_ = created.st_mode & 07777;  // what a new file gets here, umask and all
        }
        if (error == 0 && old) {
            if ((old->st_mode & 07777) != createdMode_) failed(calls_->Fchmod(fd.Get(), old->st_mode & 07777) != 0);
            if (error == 0 && (old->st_uid != euid_ || old->st_gid != egid_))
                (void)calls_->Fchown(fd.Get(), old->st_uid, old->st_gid);  // only root can; others keep their own
        }
        if (error == 0) error = WriteAll(fd.Get(), text_.Bytes());
        // A file system may report a full disk or a lost server only here: a temporary file
        // that did not reach the disk never replaces the good one.
        if (error == 0 && onDisk == OnDisk::Now) failed(calls_->Fsync(fd.Get()) != 0);
        struct stat written {};
        if (error == 0) failed(calls_->Fstat(fd.Get(), &written) != 0);
        failed(!fd.Close());
        struct stat now {};
        const bool changedMeanwhile = error == 0 && !(CurrentIdentity(now) == readFrom);
        if (error == 0 && !changedMeanwhile) failed(calls_->RenameAt(Folder(), temp_.c_str(), name_.c_str()) != 0);
        if (error != 0 || changedMeanwhile) {
            calls_->UnlinkAt(Folder(), temp_.c_str());
            return changedMeanwhile ? Replaced{Replaced::ChangedMeanwhile} : Failing(error);
        }
        textIdentity_ = FileIdentity::Of(written);
        if (onDisk == OnDisk::Now) SyncFolder();
        return {Replaced::Yes};
    }

    // The file itself, rewritten from its start and cut to the new length: its permissions,
    // owner and links stay as they are, but a failure on the way can leave it half written,
    // which the failed save then says.
    Replaced WriteInPlace(const FileIdentity& readFrom, OnDisk onDisk) {
        FileDescriptor fd(*calls_, calls_->OpenAt(Folder(), name_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0));
        if (!fd.Valid()) return Failing(errno);
        struct stat st {};
        if (calls_->Fstat(fd.Get(), &st) != 0) return Failing(errno);
        if (!S_ISREG(st.st_mode)) return Failing(EISDIR);
        if (!(FileIdentity::Of(st) == readFrom)) return {Replaced::ChangedMeanwhile};
        const std::string_view bytes = text_.Bytes();
        if (const int error = WriteAll(fd.Get(), bytes); error != 0) return Failing(error);
        if (calls_->Ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) != 0) return Failing(errno);
        if (onDisk == OnDisk::Now && calls_->Fsync(fd.Get()) != 0) return Failing(errno);
        struct stat written {};
        if (calls_->Fstat(fd.Get(), &written) != 0) return Failing(errno);
        if (!fd.Close()) return Failing(errno);
        textIdentity_ = FileIdentity::Of(written);
        return {Replaced::Yes};
    }

    // Fresh, so that it has the mode a new file gets: a leftover of a process that had
    // this process id before is removed first.
    int OpenNewTemporaryFile() {
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
        int fd = calls_->OpenAt(Folder(), temp_.c_str(), flags, 0666);
        const int error = fd < 0 ? errno : 0;
        if (error == EEXIST && calls_->UnlinkAt(Folder(), temp_.c_str()) == 0)
            fd = calls_->OpenAt(Folder(), temp_.c_str(), flags, 0666);
        return fd;
    }

    // A save killed between writing and renaming leaves its temporary file behind;
    // the next save removes those whose process is gone.
    void RemoveLeftoverTemporaryFiles() {
        for (const std::string& name : calls_->ListFolder(Folder())) {
            if (!name.starts_with(tempPrefix_) || !name.ends_with(".tmp")) continue;
            const std::string_view digits =
                std::string_view(name).substr(tempPrefix_.size(), name.size() - tempPrefix_.size() - 4);
            const std::optional<pid_t> owner = WholeNumber<pid_t>(digits);
            if (!owner || *owner <= 0) continue;
            if (*owner != ::getpid() && calls_->ProcessIsGone(*owner)) calls_->UnlinkAt(Folder(), name.c_str());
        }
    }

    std::shared_ptr<PosixFileCalls> calls_;
    int unreachable_;
    const uid_t euid_ = ::geteuid();
    const gid_t egid_ = ::getegid();
    const bool found_;
    FolderHandle folder_;
    std::string name_;  // of the file in folder_
    std::string tempPrefix_;
    std::string temp_;
    ini::EncodedText text_;  // the file as last read or written by this store
    FileIdentity textIdentity_;
    // Since the last Flush: a write was made (leftover temporary files are looked for at the
    // Flush), and the last one waits for the Flush to reach the disk.
    bool written_ = false;
    bool notOnDisk_ = false;
    static constexpr mode_t kModeUnknown = 07777;  // no file is created with all these bits
    mode_t createdMode_ = kModeUnknown;
};

}  // namespace

std::string DefaultSettingsFileName() { return "./VornSender.ini"; }

std::vector<std::string> PosixFileCalls::ListFolder(int folder) {
    std::vector<std::string> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return names;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

bool PosixFileCalls::ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::unique_ptr<ProfileFile> OpenPosixProfileFile(const std::string& fileName, std::shared_ptr<PosixFileCalls> calls) {
    errno = 0;
    std::optional<FileLocation> location = FindFile(*calls, fileName);
    const int unreachable = location ? 0 : (errno != 0 ? errno : ENOENT);
    return std::make_unique<PosixProfileFile>(std::move(calls), std::move(location), unreachable);
}

std::unique_ptr<ProfileFile> OpenProfileFile(const std::string& fileName) {
    return OpenPosixProfileFile(fileName, std::make_shared<PosixFileCalls>());
}

}  // namespace vorn
