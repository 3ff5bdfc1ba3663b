#pragma once
// The application's title: the main window's caption and the title of its message boxes.

namespace vorn::ui {

inline constexpr const char* kApplicationTitle = "Vorn Sender";

}  // namespace vorn::ui
