#include "SendProgram.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "TempFolder.h"

namespace vorn::test {

namespace {

// One argument as the C runtime splits a command line: in quotes, with a quote and
// the backslashes before it (or before the closing quote) escaped.
std::string Quoted(const std::string& arg) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + '"';
}

// An output file the child inherits.
struct InheritedFile {
    explicit InheritedFile(const std::filesystem::path& path) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        handle = CreateFileA(path.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path.string());
    }
    ~InheritedFile() { CloseHandle(handle); }
    HANDLE handle;
};

// The copy of vorn-send that the build puts beside the test program.
std::filesystem::path SendProgram() {
    char self[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    return std::filesystem::path(std::string(self, n)).parent_path() / "vorn-send.exe";
}

// The C runtime's text mode writes each line end as CRLF.
std::string WithLfLineEnds(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

}  // namespace

ProgramRun RunVornSend(const std::vector<std::string>& args) {
    // Beside the working folder, so that the program's own files are all there is in it.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("vorn-send-" + std::to_string(GetCurrentProcessId()));
    const std::filesystem::path outFile = out.string() + ".out", errFile = out.string() + ".err";
    std::string commandLine = Quoted(SendProgram().string());
    for (const std::string& arg : args) commandLine += ' ' + Quoted(arg);
    PROCESS_INFORMATION info{};
    {
        InheritedFile stdOut(outFile), stdErr(errFile);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = stdOut.handle;
        startup.hStdError = stdErr.handle;
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
            throw std::runtime_error("cannot start " + commandLine);
    }
    CloseHandle(info.hThread);
    DWORD code = 0;
    const bool ended =
        WaitForSingleObject(info.hProcess, 120000) == WAIT_OBJECT_0 && GetExitCodeProcess(info.hProcess, &code);
    if (!ended) TerminateProcess(info.hProcess, 9);
    CloseHandle(info.hProcess);
    ProgramRun run{ended ? static_cast<int>(code) : -1, WithLfLineEnds(ReadFile(outFile)),
                   WithLfLineEnds(ReadFile(errFile))};
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace vorn::test
