/*
 * Keeps one file per process, overwritten for each input, so that code which opens a path can be
 * fed raw bytes.
 */
#pragma once
// A settings file on a memory-backed folder for one fuzz input.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vorn::fuzz {

inline const std::string& FuzzFilePath() {
    // The process id keeps parallel fuzzers' files apart.
    static const std::string path = [] {
        const std::filesystem::path folder =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        return (folder / ("vorn-fuzz-" + std::to_string(::getpid()) + ".ini")).string();
    }();
    return path;
}

inline void WriteFuzzFile(const std::string& bytes) {
    // The temporary stream closes at the semicolon, so a later reader finds the bytes flushed.
    std::ofstream(FuzzFilePath(), std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFuzzFile() {
    std::ifstream in(FuzzFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vorn::fuzz
