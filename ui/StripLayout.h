#pragma once
// Where a control of the bottom strip goes. The form gives each control a box; where
// the toolkit needs more room to show the control whole, the box grows to the
// control's own size, moves right past its left neighbour, and, when it no longer
// fits the strip's height at its place, is centred in the strip.

#include <wx/gdicmn.h>

namespace vorn::ui {

// `formBox` with width or height 0 takes the control's own size (labels).
wxRect FitToStrip(const wxRect& formBox, const wxSize& needed, int stripHeight, int leftLimit);

}  // namespace vorn::ui
