#pragma once
// The program's icon on its window, where the toolkit takes it from the program itself.
// One implementation file per toolkit; CMake picks it.

class wxTopLevelWindow;

namespace vorn::ui {

void SetProgramIcon(wxTopLevelWindow& window);

}  // namespace vorn::ui
