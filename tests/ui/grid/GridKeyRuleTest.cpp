// Which keys the grid takes for itself, which need no display.

#include <gtest/gtest.h>

#include <vector>

#include "GridKeyRule.h"

namespace vorn::ui {
namespace {

// AltGr arrives as Ctrl+Alt and types a character; Ctrl alone is a shortcut.
TEST(GridKeyRuleTest, GridTakesItsOwnKeysAndShortcutsButNotTyping) {
    struct Case {
        GridKey key;
        bool control;
        bool alt;
        bool grid;
    };
    const std::vector<Case> cases{
        {GridKey::Other, false, false, false},  // a character
        {GridKey::Other, true, true, false},    // AltGr+character
        {GridKey::Other, true, false, true},    // Ctrl+letter
        {GridKey::Other, false, true, false},   // Alt alone goes to the menu
        {GridKey::Arrow, false, false, true},  {GridKey::Arrow, true, true, true},
        {GridKey::Escape, false, false, true}, {GridKey::Tab, false, false, true},
        {GridKey::F4, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridHandlesKeyDown(c.key, c.control, c.alt), c.grid)
            << static_cast<int>(c.key) << " ctrl " << c.control << " alt " << c.alt;
}

}  // namespace
}  // namespace vorn::ui
