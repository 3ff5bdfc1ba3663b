/*
 * Runs vorn-send with its output sent to files, waits for it, then reads them back. Their names
 * carry this process's id, which keeps parallel test processes apart; two runs within one process
 * would share them and must not overlap.
 */
#include "SendProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "SpawnProgram.h"
#include "TempFolder.h"

namespace vorn::test {

std::string VornSendPath() { return VORN_SEND_PATH; }

ProgramRun RunVornSend(const std::vector<std::string>& args, const std::string& outputFile,
                       const std::string& inputFile) {
    // Beside the working folder, so that the program's own files are all there is in it.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("vorn-send-" + std::to_string(::getpid()));
    const std::string outFile = outputFile.empty() ? out.string() + ".out" : outputFile;
    const std::string errFile = out.string() + ".err";
    std::vector<std::string> argv{VORN_SEND_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = SpawnProgram(std::move(argv), outFile, errFile, inputFile);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal is reported as 128 plus its number, as shells do: SIGKILL, 9, gives 137.
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                   outputFile.empty() ? ReadFile(outFile) : "", ReadFile(errFile)};
    if (outputFile.empty()) std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace vorn::test
