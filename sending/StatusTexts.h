#pragma once
// The two status lines under the grid.

#include <cstdint>
#include <string>

#include "MonitorLink.h"
#include "SendOutcome.h"

namespace vorn {

inline constexpr const char* kWindowHandleCaption = "Handle окна:";
inline constexpr const char* kResultCaption = "Выполнение SendMessage: ";
// In place of the answer of a message the monitor did not answer: never a number, which
// would read as an answer.
inline constexpr const char* kNoAnswerText = "нет ответа";

inline std::string WindowHandleText(MonitorHandle handle) { return kWindowHandleCaption + std::to_string(handle); }
inline std::string ResultText(std::int32_t result) { return kResultCaption + std::to_string(result); }
// The answer, or that there was none; with no monitor found, the 0 the platform gives.
inline std::string ResultText(const SendOutcome& outcome) {
    return NotAnswered(outcome) ? std::string(kResultCaption) + kNoAnswerText : ResultText(outcome.result);
}

}  // namespace vorn
