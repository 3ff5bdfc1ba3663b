#pragma once
// The tip of a grid cell whose text does not show whole: the text cut to a few short
// lines, with an ellipsis where it was cut, so that even a value of megabytes gives a
// tip that fits beside the pointer.

#include <wx/string.h>

class wxWindow;

namespace vorn::ui {

constexpr int kTipLineLength = 80;
constexpr int kTipLines = 4;

wxString ValueTip(const wxString& text);

// Whether `text` in the window's font shows whole in `room` pixels.
bool TextFits(const wxWindow& window, const wxString& text, int room);

}  // namespace vorn::ui
