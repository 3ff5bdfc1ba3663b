#pragma once
// Where a control of the bottom strip goes. The form gives each control a box; where
// the toolkit needs more room to show the control whole, the box grows to the
// control's own size, moves right past its left neighbour, and, when it no longer
// fits the strip's height at its place, is centred in the strip.

#include <wx/gdicmn.h>

#include <vector>

namespace vorn::ui {

// `formBox` with width or height 0 takes the control's own size (labels).
wxRect FitToStrip(const wxRect& formBox, const wxSize& needed, int stripHeight, int leftLimit);

// Where the strip with `margin` after its last control is wider than `width` (a screen
// narrower than the strip), the gaps between its columns of controls (boxes whose
// spans meet) close, the rightmost first, down to `margin`; where that is not enough,
// the columns get narrower, the rightmost first, each down to the widest of its boxes'
// `leastWidths` (a button wider than its caption), so that the last controls still show
// whole. The boxes come back in their order.
std::vector<wxRect> NarrowStrip(std::vector<wxRect> boxes, const std::vector<int>& leastWidths, int width, int margin);

}  // namespace vorn::ui
