#pragma once
// A program of the build started as a child of a test, its output and its complaints
// going to files of their own.

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace vorn::test {

// argv[0] is the program's path; `inFile`, where given, is its standard input; throws when
// it cannot be started.
inline pid_t SpawnProgram(std::vector<std::string> argv, const std::string& outFile, const std::string& errFile,
                          const std::string& inFile = "") {
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!inFile.empty()) posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

}  // namespace vorn::test
