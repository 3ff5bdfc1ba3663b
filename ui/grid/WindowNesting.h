#pragma once
// Whether a window is a container or lies inside it, at any depth: where the keys are.

#include <wx/window.h>

namespace vorn::ui {

inline bool IsInside(const wxWindow* window, const wxWindow* container) {
    for (; window; window = window->GetParent())
        if (window == container) return true;
    return false;
}

}  // namespace vorn::ui
