#pragma once
// vorn-send's command line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VornError.h"

namespace vorn::send {

// A command line the program cannot carry out as given: exit code 2, with the usage.
class UsageError : public VornError {
public:
    using VornError::VornError;
};

// One --set or --set-file, in the order given.
struct Assignment {
    std::string_view key;  // the catalogue's spelling
    std::string text;      // the value, or for --set-file the file to take it from
    bool fromFile = false;
};

struct SendOptions {
    std::vector<Assignment> assignments;
    std::optional<std::string> count;  // a batch, with the count box's text; none: a single send
    bool saveOnly = false;
    bool json = false;
    std::optional<std::string> folder;  // -C
    bool help = false;
    bool version = false;
};

extern const char* const kSendUsage;

// Throws UsageError naming the argument it cannot take; an unknown key is named with
// the nearest key.
SendOptions ParseSendOptions(const std::vector<std::string>& args);

}  // namespace vorn::send
