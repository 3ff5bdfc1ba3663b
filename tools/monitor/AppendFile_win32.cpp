/*
 * Records on Windows through one file handle that the calling process writes to directly.
 * OpenAppendFile opens the file, reads it to its end and passes the handle and the content to a
 * WindowsAppendFile, which closes the handle when destroyed. CutTo and Append share the handle's
 * file position, and each sets it first, so neither depends on where the other left it.
 */
#include "AppendFile.h"

#include <windows.h>

#include <algorithm>

#include "CodePageText.h"
#include "VornError.h"

namespace vorn::monitor {

namespace {

// The system's words for the last error, as one line.
std::string LastErrorText() {
    // Fetched before anything else, since the calls below may replace the thread's last error.
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Where the system has no text for the code, the length is 0 and the result is only the number
    // in brackets.
    std::wstring wide(text ? text : L"", length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.')) wide.pop_back();
    return CodePageFromWide(CodePage::Utf8, wide) + " (error " + std::to_string(error) + ")";
}

class WindowsAppendFile final : public AppendFile {
public:
    WindowsAppendFile(std::string name, HANDLE file, std::string before)
        : name_(std::move(name)), file_(file), before_(std::move(before)) {}
    ~WindowsAppendFile() override { CloseHandle(file_); }

    const std::string& Before() const override { return before_; }

    void CutTo(std::uint64_t size) override {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(size);
        // SetEndOfFile cuts at the current position, hence the move first; a size past the end
        // would lengthen the file.
        if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file_)) Fail("cannot cut");
    }

    void Append(std::string_view bytes) override {
        LARGE_INTEGER none{};
        if (!SetFilePointerEx(file_, none, nullptr, FILE_END)) Fail("cannot write to");
        while (!bytes.empty()) {
            DWORD written = 0;
            // WriteFile counts in a DWORD, so a longer row goes out in parts of at most 1 GiB.
            const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            if (!WriteFile(file_, bytes.data(), part, &written, nullptr) || written == 0) Fail("cannot write to");
            bytes.remove_prefix(written);
        }
        if (!FlushFileBuffers(file_)) Fail("cannot put on disk");
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw VornError(std::string("--record: ") + what + " \"" + name_ + "\": " + LastErrorText());
    }

    std::string name_;
    HANDLE file_;
    std::string before_;
};

}  // namespace

std::unique_ptr<AppendFile> OpenAppendFile(const std::string& utf8Name) {
    const std::wstring wide = WideFromCodePage(CodePage::Utf8, utf8Name);
    // Sharing only reads lets other programs look at the file while a second monitor, which asks
    // for write access, fails here.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw VornError("--record: cannot open \"" + utf8Name + "\": " + LastErrorText());
    std::string before;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            // Taken before CloseHandle, which could change the last error.
            const std::string why = LastErrorText();
            CloseHandle(file);
            throw VornError("--record: cannot read \"" + utf8Name + "\": " + why);
        }
        if (got == 0) break;
        before.append(buffer, got);
    }
    return std::make_unique<WindowsAppendFile>(utf8Name, file, std::move(before));
}

}  // namespace vorn::monitor
