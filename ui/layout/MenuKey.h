#pragma once
// The key that takes the keyboard into the main menu (F10), where the toolkit does not
// see to it before the focused control. One implementation file per toolkit; CMake
// picks it.

class wxFrame;
class wxKeyEvent;

namespace vorn::ui {

// Called from the form's key hook: true when the key opened the menu.
bool HandleMenuKey(wxFrame& form, const wxKeyEvent& event);

}  // namespace vorn::ui
