#pragma once
// What the toolkit is told before it starts, so that it skips work the window never
// needs. One file per toolkit.

namespace vorn::ui {

void PrepareToolkit();

}  // namespace vorn::ui
