#pragma once
// How many messages of a run had each kind of verdict, and that in words, as the summary
// and the progress line say it.

#include <array>
#include <cstddef>
#include <string>

#include "MessageVerdict.h"
#include "VerdictKinds.h"

namespace vorn::send {

class VerdictTally final {
public:
    void Add(MessageVerdict::Kind kind) { ++counts_[static_cast<std::size_t>(kind)]; }
    std::size_t Of(MessageVerdict::Kind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
    // "4 passed, 1 failed, 0 not answered, 1 skipped": the kinds said at 0 too, then the
    // others that any message had.
    std::string Text() const;

private:
    std::array<std::size_t, kVerdictKinds.size()> counts_{};
};

}  // namespace vorn::send
