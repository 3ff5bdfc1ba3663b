#pragma once
// The window that holds the form's two panels. One implementation file per toolkit;
// CMake picks it.

class wxFrame;
class wxWindow;

namespace vorn::ui {

// The parent for the form's panels: Tab must carry the focus from one panel into the
// other, both ways.
wxWindow* CreateFormClient(wxFrame& form);

}  // namespace vorn::ui
