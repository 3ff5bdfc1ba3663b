#pragma once
// Windows: a program of the build started as a child of a test, its output and its
// complaints going to files of their own. The build copies each program beside the tests.

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorn::test {

// The copy of `exeName` that the build puts beside the test program.
inline std::filesystem::path ProgramBesideTests(const char* exeName) {
    char self[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    return std::filesystem::path(std::string(self, n)).parent_path() / exeName;
}

// One argument as the C runtime splits a command line: in quotes, with a quote and
// the backslashes before it (or before the closing quote) escaped.
inline std::string QuotedArgument(const std::string& arg) {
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

// argv[0] is the program's path; the child's process handle, for the caller to close;
// throws when it cannot be started.
inline HANDLE SpawnProgram(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                           const std::filesystem::path& errFile, const std::filesystem::path& inFile = {}) {
    // An output file the child inherits and this process lets go of once the child has it.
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

    // The arguments are UTF-8: the child gets them as characters, whatever the code page.
    std::string commandLine;
    for (const std::string& arg : argv) commandLine += (commandLine.empty() ? "" : " ") + QuotedArgument(arg);
    std::wstring wideCommandLine(commandLine.size() + 1, L'\0');
    wideCommandLine.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_UTF8, 0, commandLine.c_str(), -1, wideCommandLine.data(), static_cast<int>(wideCommandLine.size()))));
    const InheritedFile out(outFile), err(errFile);
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!inFile.empty()) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        input = CreateFileA(inFile.string().c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (input == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + inFile.string());
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out.handle;
    startup.hStdError = err.handle;
    PROCESS_INFORMATION info{};
    const BOOL started =
        CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
    const DWORD error = GetLastError();
    if (!inFile.empty()) CloseHandle(input);
    if (!started) throw std::runtime_error("cannot start " + commandLine + " (error " + std::to_string(error) + ")");
    CloseHandle(info.hThread);
    return info.hProcess;
}

}  // namespace vorn::test
