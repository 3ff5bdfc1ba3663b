#pragma once
// Why the settings file could not be written, as far as the tool tells the reasons apart,
// with the system's own words for it: the window and vorn-send each say it in their own
// language.

#include <string>

namespace vorn {

enum class WriteReason {
    Other,              // see the system's words
    NoPermission,       // the file or its folder may not be written by this user
    ReadOnlyFile,       // the file, or the file system, is read-only
    DiskFull,           // no room left, or the user's quota spent
    FolderGone,         // the folder the tool works in is not there any more
    InUse,              // another program holds the file
    ValueTooLong,       // a value longer than the settings file can keep whole
    NotInFileEncoding,  // a value that the file's own encoding (UTF-16) cannot hold
};

struct WriteFailure {
    WriteReason reason = WriteReason::Other;
    std::string systemText;  // the system's own words for it, UTF-8; empty where it had none
};

// The failure a system call left behind: errno, or on Windows GetLastError(). One
// implementation file per platform; CMake picks it.
WriteFailure SystemWriteFailure(int code);

}  // namespace vorn
