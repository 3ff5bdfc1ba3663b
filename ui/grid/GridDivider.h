#pragma once
// Where the divider between captions and values stands in a grid of a given width.

namespace vorn::ui {

// The divider where the user or the layout wants it, moved left where the values would
// get less than valuesAtLeast pixels; in a grid too narrow for that, the values keep a third.
int DividerWithin(int wanted, int gridWidth, int valuesAtLeast);

}  // namespace vorn::ui
