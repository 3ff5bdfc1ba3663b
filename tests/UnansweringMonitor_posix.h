#pragma once
// Linux: a monitor that the link finds but that gives no answer, in each way one on the
// bus can fail: it never answers, or it answers with an error.

#include <vector>

#include "OddPeer_posix.h"

namespace vorn::test {

enum class NoAnswerKind { Never, Error };
inline const std::vector<NoAnswerKind> kNoAnswerKinds{NoAnswerKind::Never, NoAnswerKind::Error};

class UnansweringMonitor {
public:
    explicit UnansweringMonitor(NoAnswerKind kind) : peer_(kind == NoAnswerKind::Never ? NoAnswer : ErrorAnswer()) {}
    MonitorHandle Handle() const { return OddPeer::Handle(); }

private:
    OddPeer peer_;
};

}  // namespace vorn::test
