#pragma once
// The style of the multi-line box in which a value is edited whole. One implementation
// file per toolkit; CMake picks it. Neither wraps lines: laying out a long line again at
// every width costs the toolkit seconds for a value of megabytes.

namespace vorn::ui {

long MemoEditorStyle();

}  // namespace vorn::ui
