#pragma once
// vorn-send's command line.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "UsageError.h"

namespace vorn::send {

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
    std::optional<std::string> folder;                 // -C
    std::optional<std::string> dataFile;               // --data: one message per row
    std::optional<std::string> encoding;               // --encoding: the data file's, when not UTF-8
    std::optional<std::int32_t> expect;                // --expect: the answer every message should get
    std::optional<std::chrono::milliseconds> timeout;  // --timeout: the longest wait for an answer
    std::chrono::milliseconds delay{0};                // --delay: the pause between two messages
    bool bail = false;                                 // --bail: stop at the first message that fails
    std::optional<std::chrono::milliseconds> maxTime;  // --max-time: the longest the whole run may take
    bool quiet = false;                                // --quiet: only the summary
    std::optional<std::string> reportFile;             // --report: a JUnit XML report
    bool listKeys = false;
    bool help = false;
    bool version = false;
};

extern const std::string kSendUsage;
// The one line that follows a usage error.
extern const char* const kSendHelpHint;

// Throws UsageError naming the argument it cannot take; an unknown key or option is
// named with the nearest one.
SendOptions ParseSendOptions(const std::vector<std::string>& args);

}  // namespace vorn::send
