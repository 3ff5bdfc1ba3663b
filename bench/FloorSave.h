#pragma once
// The floor under a save's pace: what a save of the record must do at the least to be
// crash-safe and on disk after it, with nothing of the tool's own. POSIX only
// (FloorSave_posix.cpp).

#include <string>

namespace vorn::bench {

constexpr int kReplacesPerSave = 28;  // "Type" and the 27 fields, each a write of its own

// One save's worth in the current folder: kReplacesPerSave replaces of floor.ini by `bytes`
// through a temporary file and a rename, the last one put on disk before its rename (an
// fsync of the temporary file) and after it (an fsync of the folder), as the store's last
// write is. False, with errno set, when a call failed.
bool FloorSave(const std::string& bytes);

}  // namespace vorn::bench
