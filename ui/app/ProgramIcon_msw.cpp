// Windows: the icon resource of VornSender.rc, in the two sizes the system shows (the
// caption's and the task switcher's); making every size in the resource only slows the start.

#include "ProgramIcon.h"

#include <wx/iconbndl.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

namespace vorn::ui {

void SetProgramIcon(wxTopLevelWindow& window) {
    wxIconBundle icons;
    for (const wxSystemMetric metric : {wxSYS_SMALLICON_X, wxSYS_ICON_X}) {
        const int side = wxSystemSettings::GetMetric(metric, &window);
        const wxIcon icon(wxS("VornSender"), wxBITMAP_TYPE_ICO_RESOURCE, side, side);
        if (icon.IsOk()) icons.AddIcon(icon);
    }
    if (!icons.IsEmpty()) window.SetIcons(icons);
}

}  // namespace vorn::ui
