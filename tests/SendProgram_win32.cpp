/*
 * Starts vorn-send from beside the tests with its output sent to files, waits for a limited time,
 * then reads them back with LF line ends. The file names carry this process's id, so runs within
 * one process must not overlap.
 */
#include "SendProgram.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "SpawnProgram.h"
#include "TempFolder.h"

namespace vorn::test {

namespace {

// The C runtime's text mode writes each line end as CRLF.
std::string WithLfLineEnds(std::string text) {
    std::string out;
    // Drops a CR just where an LF follows; a lone CR, also one at the very end, stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

}  // namespace

std::string VornSendPath() { return ProgramBesideTests("vorn-send.exe").string(); }

ProgramRun RunVornSend(const std::vector<std::string>& args, const std::string& outputFile,
                       const std::string& inputFile) {
    // Beside the working folder, so that the program's own files are all there is in it.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("vorn-send-" + std::to_string(GetCurrentProcessId()));
    const std::filesystem::path outFile = outputFile.empty() ? out.string() + ".out" : outputFile;
    const std::filesystem::path errFile = out.string() + ".err";
    std::vector<std::string> argv{ProgramBesideTests("vorn-send.exe").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const HANDLE process = SpawnProgram(argv, outFile, errFile, inputFile);
    DWORD code = 0;
    // A run gets two minutes. One that outlasts them is terminated and reported as -1, whatever it
    // had written so far.
    const bool ended = WaitForSingleObject(process, 120000) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
    if (!ended) TerminateProcess(process, 9);
    CloseHandle(process);
    ProgramRun run{ended ? static_cast<int>(code) : -1, outputFile.empty() ? WithLfLineEnds(ReadFile(outFile)) : "",
                   WithLfLineEnds(ReadFile(errFile))};
    // A caller's own output file is left in place for it to read.
    if (outputFile.empty()) std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace vorn::test
