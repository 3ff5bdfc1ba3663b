/*
 * Computes a box from numbers alone, touching no control.
 */
#include "StripLayout.h"

#include <algorithm>

namespace vorn::ui {

wxRect FitToStrip(const wxRect& formBox, const wxSize& needed, int stripHeight, int leftLimit) {
    wxRect box(std::max(formBox.x, leftLimit), formBox.y, std::max(formBox.width, needed.x),
               std::max(formBox.height, needed.y));
    // In a strip 30 high, a box 24 high at y 10 has its bottom at 33 and moves to y 3.
    if (box.GetBottom() >= stripHeight) box.y = std::max(0, (stripHeight - box.height) / 2);
    return box;
}

}  // namespace vorn::ui
