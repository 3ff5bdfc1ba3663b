#pragma once
// How the bottom strip looks with this toolkit: the font of its controls, and the box
// each control gets for the box the form gives it. One implementation file per
// toolkit; CMake picks it.

#include <wx/font.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace vorn::ui {

wxFont StripFont();

// `formBox` with width or height 0 takes the control's own size (labels); `leftLimit`
// is where its left neighbour ends.
wxRect StripBox(const wxRect& formBox, const wxSize& needed, int stripHeight, int leftLimit);

// How many of the window's pixels one pixel of the form's layout (laid out at 96 dots
// per inch) takes: the window's DPI on Windows, the text scale on GTK (GDK_DPI_SCALE;
// GDK_SCALE the toolkit applies itself).
double LayoutScale(const wxWindow& window);

// Whether the toolkit measures the controls in their own font only once the window is
// shown, so that the strip must be fitted again then.
bool StripMeasuredWhenShown();

}  // namespace vorn::ui
