#pragma once
// The multi-line row's text in its one-line cell: line breaks are shown as \n and \r,
// and a backslash only where it would otherwise read as one of these. The row itself
// holds the real text; the two functions undo each other for every text.

#include <string>
#include <string_view>

namespace vorn::ui {

std::string MemoCellText(std::string_view text);
std::string MemoTextFromCell(std::string_view cell);

}  // namespace vorn::ui
