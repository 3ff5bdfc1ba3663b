#pragma once
// Which key presses the record grid handles itself, and which it leaves to the system to
// turn into characters. On Windows the grid moves the selection one row down for any key
// it has no action for, a typed character among them, so it must see only its own keys:
// the arrows, Escape, Tab, F4, and shortcuts with Ctrl. AltGr reaches a program as
// Ctrl+Alt and types a character, so Ctrl with Alt is text, not a shortcut.

namespace vorn::ui {

enum class GridKey { Arrow, Escape, Tab, F4, Other };

bool GridHandlesKeyDown(GridKey key, bool controlDown, bool altDown);

}  // namespace vorn::ui
