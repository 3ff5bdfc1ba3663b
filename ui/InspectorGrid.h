#pragma once
// The property grid of the form. One implementation file per toolkit; CMake picks it.

class wxPropertyGrid;
class wxWindow;

namespace vorn::ui {

wxPropertyGrid* CreateInspectorGrid(wxWindow* parent);

}  // namespace vorn::ui
