/*
 * Sorts a Windows error code into the reasons the tool tells apart and fetches the system's
 * message for it as UTF-8.
 */
#include "WriteFailure.h"

#include <windows.h>

#include <string>

namespace vorn {

namespace {

// The system's message for the code, in the user's language, as UTF-8.
std::string SystemText(DWORD code) {
    // The system allocates the buffer and stores its address here, hence the cast below and the
    // LocalFree. Where there is no message, the pointer stays null and the length is 0.
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text ? text : L"", length);
    if (text) LocalFree(text);
    // System messages usually end in a full stop and a line break; without them the text can stand
    // inside a longer sentence.
    while (!wide.empty() &&
           (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' || wide.back() == L'.'))
        wide.pop_back();
    // Tested after the trimming, so a message of nothing but such characters also falls back to
    // the number, as in "error 1234".
    if (wide.empty()) return "error " + std::to_string(code);
    // The first call only measures. As the length is passed explicitly, no terminating NUL is
    // counted and the string gets exactly the text's bytes.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace

WriteFailure SystemWriteFailure(int code) {
    WriteFailure failure{WriteReason::Other, SystemText(static_cast<DWORD>(code))};
    switch (code) {
        case ERROR_ACCESS_DENIED: failure.reason = WriteReason::NoPermission; break;
        case ERROR_WRITE_PROTECT: failure.reason = WriteReason::ReadOnlyFile; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: failure.reason = WriteReason::DiskFull; break;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_DIRECTORY: failure.reason = WriteReason::FolderGone; break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: failure.reason = WriteReason::InUse; break;
        default: break;
    }
    return failure;
}

}  // namespace vorn
