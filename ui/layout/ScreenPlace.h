#pragma once
// Where the window opens: at the form's place and size, made smaller and moved in where
// that would leave part of it outside the screen's work area.

#include <wx/gdicmn.h>

namespace vorn::ui {

wxRect FitIntoArea(const wxRect& wanted, const wxRect& area);

}  // namespace vorn::ui
