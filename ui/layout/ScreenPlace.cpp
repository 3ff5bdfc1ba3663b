/*
 * Cuts the size first, then clamps the position; a box already inside comes back unchanged.
 */
#include "ScreenPlace.h"

#include <algorithm>

namespace vorn::ui {

wxRect FitIntoArea(const wxRect& wanted, const wxRect& area) {
    wxRect place = wanted;
    place.width = std::min(place.width, area.width);
    place.height = std::min(place.height, area.height);
    // std::clamp needs its bounds in order, which the cut width ensures.
    place.x = std::clamp(place.x, area.x, area.GetRight() + 1 - place.width);
    place.y = std::clamp(place.y, area.y, area.GetBottom() + 1 - place.height);
    return place;
}

}  // namespace vorn::ui
