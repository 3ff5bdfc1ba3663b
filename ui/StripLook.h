#pragma once
// How the bottom strip looks with this toolkit: the font of its controls, and the box
// each control gets for the box the form gives it. One implementation file per
// toolkit; CMake picks it.

#include <wx/font.h>
#include <wx/gdicmn.h>

namespace vorn::ui {

wxFont StripFont();

// `formBox` with width or height 0 takes the control's own size (labels); `leftLimit`
// is where its left neighbour ends.
wxRect StripBox(const wxRect& formBox, const wxSize& needed, int stripHeight, int leftLimit);

}  // namespace vorn::ui
