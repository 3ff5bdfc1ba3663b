#pragma once
// vorn-send as a child process of a test: run in the current working folder and waited
// for. One implementation file per platform; CMake picks it.

#include <string>
#include <vector>

namespace vorn::test {

struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output, line ends as LF
    std::string err;
};

// `outputFile`: where its standard output goes instead (then not read back into `out`);
// `inputFile`: its standard input.
ProgramRun RunVornSend(const std::vector<std::string>& args, const std::string& outputFile = "",
                       const std::string& inputFile = "");

// The program itself, for a test that starts it on its own terms.
std::string VornSendPath();

}  // namespace vorn::test
