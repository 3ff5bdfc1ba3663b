#include "StripLayout.h"

#include <algorithm>

namespace vorn::ui {

wxRect FitToStrip(const wxRect& specified, const wxSize& needed, int stripHeight, int leftLimit) {
    wxRect box(std::max(specified.x, leftLimit), specified.y, std::max(specified.width, needed.x),
               std::max(specified.height, needed.y));
    if (box.GetBottom() >= stripHeight) box.y = std::max(0, (stripHeight - box.height) / 2);
    return box;
}

}  // namespace vorn::ui
