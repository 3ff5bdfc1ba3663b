// GTK: the desktop gives the window its icon.

#include "ProgramIcon.h"

namespace vorn::ui {

void SetProgramIcon(wxTopLevelWindow&) {}

}  // namespace vorn::ui
