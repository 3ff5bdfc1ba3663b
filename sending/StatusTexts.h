#pragma once
// The two status lines under the grid.

#include <cstdint>
#include <string>

#include "MonitorLink.h"

namespace vorn {

inline constexpr const char* kWindowHandleCaption = "Handle окна:";
inline constexpr const char* kResultCaption = "Выполнение SendMessage: ";

inline std::string WindowHandleText(MonitorHandle handle) { return kWindowHandleCaption + std::to_string(handle); }
inline std::string ResultText(std::int32_t result) { return kResultCaption + std::to_string(result); }

}  // namespace vorn
