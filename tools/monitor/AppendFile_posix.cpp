// Linux: the rows are written by a process of their own. A write that SIGKILL reaches in
// the middle ends there (the kernel stops a write between pages for a killed process), so
// a monitor killed while writing a row would leave half of it. The writer, in a session of
// its own, takes each row whole from the monitor, appends it and puts it on disk, and
// tells the monitor; a row the monitor was killed while handing over is never written.
// The writer holds a lock on the file for as long as it runs: one monitor records into a
// file at a time, and whoever takes the lock after it finds only whole rows.

#include "AppendFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "VornError.h"

namespace vorn::monitor {

namespace {

bool SendAll(int socket, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int socket, void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The writer: each row whole (its length, then its bytes) appended and put on disk, then
// 0 or the error sent back; a row not handed over whole is dropped, and the writer ends.
[[noreturn]] void WriteRows(int fd, int socket) {
    ::setsid();  // out of the monitor's process group: a Ctrl+C for it does not end a row
    std::string row;
    for (;;) {
        std::uint64_t size = 0;
        if (!ReceiveAll(socket, &size, sizeof size)) ::_exit(0);
        row.resize(size);
        if (!ReceiveAll(socket, row.data(), row.size())) ::_exit(0);
        int error = 0;
        for (std::size_t done = 0; done < row.size() && error == 0;) {
            const ssize_t written = ::write(fd, row.data() + done, row.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0)
                error = written < 0 ? errno : ENOSPC;
            else
                done += static_cast<std::size_t>(written);
        }
        if (error == 0 && ::fdatasync(fd) != 0) error = errno;
        if (!SendAll(socket, &error, sizeof error)) ::_exit(0);
    }
}

class PosixAppendFile final : public AppendFile {
public:
    PosixAppendFile(std::string name, int fd, std::string before)
        : name_(std::move(name)), fd_(fd), before_(std::move(before)) {
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) Fail("cannot write to", errno);
        writer_ = ::fork();
        if (writer_ < 0) Fail("cannot write to", errno);
        if (writer_ == 0) {
            ::close(sockets[0]);
            WriteRows(fd_, sockets[1]);
        }
        ::close(sockets[1]);
        socket_ = sockets[0];
    }
    ~PosixAppendFile() override {
        ::close(socket_);  // the writer ends once it has written what it was given
        ::waitpid(writer_, nullptr, 0);
        ::close(fd_);
    }

    const std::string& Before() const override { return before_; }

    void CutTo(std::uint64_t size) override {
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) Fail("cannot cut", errno);
    }

    void Append(std::string_view bytes) override {
        const std::uint64_t size = bytes.size();
        int error = 0;
        if (!SendAll(socket_, &size, sizeof size) || !SendAll(socket_, bytes.data(), bytes.size()) ||
            !ReceiveAll(socket_, &error, sizeof error))
            throw VornError("--record: the process writing \"" + name_ + "\" has ended");
        if (error != 0) Fail("cannot write to", error);
    }

private:
    [[noreturn]] void Fail(const char* what, int error) const {
        throw VornError(std::string("--record: ") + what + " \"" + name_ + "\": " + std::strerror(error));
    }

    std::string name_;
    int fd_;
    std::string before_;
    pid_t writer_ = -1;
    int socket_ = -1;
};

}  // namespace

std::unique_ptr<AppendFile> OpenAppendFile(const std::string& utf8Name) {
    const int fd = ::open(utf8Name.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw VornError("--record: cannot open \"" + utf8Name + "\": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        throw VornError("--record: \"" + utf8Name + "\" " +
                        (error == EWOULDBLOCK ? std::string("is being recorded into by another monitor")
                                              : std::string("cannot be locked: ") + std::strerror(error)));
    }
    std::string before;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw VornError("--record: cannot read \"" + utf8Name + "\": " + std::strerror(error));
        }
        if (got == 0) break;
        before.append(buffer, static_cast<std::size_t>(got));
    }
    return std::make_unique<PosixAppendFile>(utf8Name, fd, std::move(before));
}

}  // namespace vorn::monitor
