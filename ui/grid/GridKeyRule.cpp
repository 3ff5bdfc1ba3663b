/*
 * Sorts key-downs by kind first; modifiers count only for Other.
 */
#include "GridKeyRule.h"

namespace vorn::ui {

bool GridHandlesKeyDown(GridKey key, bool controlDown, bool altDown) {
    if (key != GridKey::Other) return true;
    return controlDown && !altDown;
}

}  // namespace vorn::ui
