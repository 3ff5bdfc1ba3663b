// Windows: the icon resource of VornSender.rc, in the sizes the system asks for.

#include "ProgramIcon.h"

#include <wx/iconbndl.h>
#include <wx/toplevel.h>

namespace vorn::ui {

void SetProgramIcon(wxTopLevelWindow& window) {
    const wxIconBundle icons(wxS("VornSender"), nullptr);
    if (icons.IsOk()) window.SetIcons(icons);
}

}  // namespace vorn::ui
