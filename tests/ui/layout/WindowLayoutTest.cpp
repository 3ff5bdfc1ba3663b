// Where the window and the controls of its strip go: the rules, with no window.

#include <gtest/gtest.h>

#include <ostream>

#include "GridDivider.h"
#include "ScreenPlace.h"
#include "StripLayout.h"

// A box as the failures show it; the toolkit has no printer for one.
void PrintTo(const wxRect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.width << "x" << r.height; }

namespace vorn::ui {
namespace {

// The size is cut to the area's first, then the place is moved so that no edge lies outside. On
// the small screen the width 1012 becomes 800, which leaves x only 0, and y goes up from 313 to
// 600 - 557 = 43. The order matters: a window still wider than the area would have no place inside
// it.
TEST(ScreenPlaceTest, WindowIsMadeSmallerAndMovedIntoTheWorkArea) {
    struct Case {
        const char* what;
        wxRect wanted, area, place;
    };
    // Past the right and bottom edges the place is 1600 - 1012 = 588 and 1000 - 557 = 443, the
    // same numbers as in the row that just touches them, so the limit itself counts as inside.
    const wxRect screen(0, 0, 1600, 1000);
    const Case cases[] = {
        {"fits: as laid out", {321, 313, 1012, 557}, screen, {321, 313, 1012, 557}},
        {"touches the right and bottom edges", {588, 443, 1012, 557}, screen, {588, 443, 1012, 557}},
        {"past the right and bottom edges: moved in", {1000, 800, 1012, 557}, screen, {588, 443, 1012, 557}},
        {"past the left and top edges: moved in", {-50, -20, 300, 200}, screen, {0, 0, 300, 200}},
        {"larger than the area: the area", {100, 100, 2000, 1200}, screen, {0, 0, 1600, 1000}},
        {"wider only", {321, 313, 1700, 557}, screen, {0, 313, 1600, 557}},
        {"an area that does not start at 0 (a panel above, a second screen)",
         {321, 313, 1012, 557},
         {1600, 30, 1280, 994},
         {1600, 313, 1012, 557}},
        {"a small screen", {321, 313, 1012, 557}, {0, 0, 800, 600}, {0, 43, 800, 557}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.wanted, c.area), c.place) << c.what;
}

// Each side becomes the larger of the form's and the needed one, and x the larger of the form's
// and the left limit. The top stays while the box still ends within the strip; otherwise the box
// is centred, but never above 0. The count box at 11 with height 34 would end at 45, past 41, so
// it goes to (41 - 34) / 2 = 3, rounded down.
TEST(StripLayoutTest, ControlGrowsToItsOwnSizeMovesPastItsNeighbourAndIsCentredWhenTooTall) {
    struct Case {
        const char* what;
        wxRect formBox;
        wxSize needed;
        // The least x the box may start at; 0 holds nothing back, and a limit left of the form's x
        // would change nothing.
        int leftLimit;
        wxRect box;
    };
    // Chosen with the rows below: 15 + 26 = 41 still fits, 16 + 26 = 42 does not.
    constexpr int kStrip = 41;
    const Case cases[] = {
        {"room enough: as laid out", {8, 8, 137, 25}, {100, 20}, 0, {8, 8, 137, 25}},
        {"taller by one: grows down, still inside", {8, 8, 137, 25}, {150, 26}, 0, {8, 8, 150, 26}},
        {"ends on the strip's last row: stays", {8, 15, 137, 25}, {100, 26}, 0, {8, 15, 137, 26}},
        {"one row past the strip: centred", {8, 16, 137, 25}, {100, 26}, 0, {8, 7, 137, 26}},
        {"a label's box takes its own size", {380, 14, 0, 0}, {45, 15}, 0, {380, 14, 45, 15}},
        {"the left neighbour ends further right: moved past it", {400, 11, 121, 21}, {90, 21}, 420, {420, 11, 121, 21}},
        {"wider, taller and pushed: the count box on GTK", {464, 11, 121, 21}, {165, 34}, 470, {470, 3, 165, 34}},
        {"taller than the strip: at its top", {8, 8, 137, 25}, {100, 50}, 0, {8, 0, 137, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitToStrip(c.formBox, c.needed, kStrip, c.leftLimit), c.box) << c.what;
}

// The strip needs 835 (the lower label's end) plus the margin, 843 in all. At 780 it is 63 too
// wide: the last gap, 45, gives 37 and keeps 8, and the first gives the other 26, so the second
// button moves from 200 to 174 and all to its right move along. The gaps of 5 and 6 beside the
// count box are under the margin already and stay as they are. The two labels share a column and
// keep one x.
TEST(StripLayoutTest, NarrowStripClosesGapsFromTheRightDownToTheMargin) {
    struct Case {
        const char* what;
        int width;
        std::vector<int> xs;  // where each box starts after narrowing
    };
    // Two buttons, a label and the count box, and two labels one above the other.
    const std::vector<wxRect> strip = {{8, 8, 137, 26},   {200, 8, 225, 26}, {430, 14, 34, 15},
                                       {470, 3, 165, 34}, {680, 4, 150, 15}, {680, 20, 155, 15}};
    // Both the least gap that narrowing leaves and the room kept right of the last box.
    constexpr int kMargin = 8;
    const Case cases[] = {
        {"fits: as it was", 843, {8, 200, 430, 470, 680, 680}},
        {"ten too wide: the last gap gives ten", 833, {8, 200, 430, 470, 670, 670}},
        {"the last gap all but the margin", 810, {8, 200, 430, 470, 647, 647}},
        {"the last gap gone, then the first (the two by the count box are at the margin)",
         780,
         {8, 174, 404, 444, 617, 617}},
        {"every gap down to the margin", 700, {8, 153, 383, 423, 596, 596}},
        {"narrower still: no gap under the margin, nothing overlaps", 500, {8, 153, 383, 423, 596, 596}},
    };
    // None narrower than it is: only the gaps give way.
    std::vector<int> asWide;
    for (const wxRect& box : strip) asWide.push_back(box.width);
    for (const Case& c : cases) {
        const std::vector<wxRect> narrowed = NarrowStrip(strip, asWide, c.width, kMargin);
        // Stops the test here on a wrong count, since the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(narrowed.size(), strip.size());
        for (std::size_t i = 0; i < strip.size(); ++i) {
            EXPECT_EQ(narrowed[i].x, c.xs[i]) << c.what << ", box " << i;
            EXPECT_EQ(narrowed[i].GetSize(), strip[i].GetSize()) << c.what << ", box " << i;
        }
    }
}

// Widths give way only once the gaps have given all they can, 37 + 47 = 84, which brings 843 down
// to 759. At 617 another 142 must go: the second button gives 225 - 120 = 105, then the first 137
// - 100 = 37, and both are then at their least. Narrower than that, the result stays the same and
// the strip runs past the width asked for.
TEST(StripLayoutTest, NarrowStripThenNarrowsWideControlsFromTheRight) {
    struct Case {
        const char* what;
        int width;
        std::vector<int> xs, widths;
    };
    // As above, the gaps closed at 759; the two buttons could be as narrow as their
    // captions (100 and 120), and the upper of the two labels as 140 (the lower keeps
    // their column at 155).
    const std::vector<wxRect> strip = {{8, 8, 137, 26},   {200, 8, 225, 26}, {430, 14, 34, 15},
                                       {470, 3, 165, 34}, {680, 4, 150, 15}, {680, 20, 155, 15}};
    // In the strip's order, one for each box. The upper label stays at 150 although 140 is
    // allowed, because the lower one holds the column at 155 and narrowing the upper would gain no
    // room.
    const std::vector<int> least = {100, 120, 34, 165, 140, 155};
    constexpr int kMargin = 8;
    // Each start follows from the box before it: 8 + 137 + 8 = 153, then 153 + 225 + 5 = 383, 383
    // + 34 + 6 = 423 and 423 + 165 + 8 = 596.
    const std::vector<int> gapsClosed = {8, 153, 383, 423, 596, 596};
    const Case cases[] = {
        {"the gaps are enough: no control narrower", 759, gapsClosed, {137, 225, 34, 165, 150, 155}},
        {"ten more: the second button gives ten", 749, {8, 153, 373, 413, 586, 586}, {137, 215, 34, 165, 150, 155}},
        {"the second button down to its caption, then the first",
         617,
         {8, 116, 241, 281, 454, 454},
         {100, 120, 34, 165, 150, 155}},
        {"narrower still: nothing under its least, nothing overlaps",
         400,
         {8, 116, 241, 281, 454, 454},
         {100, 120, 34, 165, 150, 155}},
    };
    for (const Case& c : cases) {
        const std::vector<wxRect> narrowed = NarrowStrip(strip, least, c.width, kMargin);
        for (std::size_t i = 0; i < strip.size(); ++i) {
            EXPECT_EQ(narrowed[i].x, c.xs[i]) << c.what << ", box " << i;
            EXPECT_EQ(narrowed[i].width, c.widths[i]) << c.what << ", box " << i;
        }
    }
}

// The divider is the x where the values begin, and it moves left only when they would get less
// than their room or a third of the grid, whichever is smaller. With 160 asked, the third takes
// over below a width of 480: at 900 the divider stops at 900 - 160 = 740, at 300 it stops at 300 -
// 100 = 200.
TEST(GridDividerTest, ValuesKeepTheirRoomOrAThirdOfANarrowGrid) {
    struct Case {
        const char* what;
        int wanted, gridWidth, valuesAtLeast, divider;
    };
    const Case cases[] = {
        {"the form as laid out: where it was laid out", 806, 995, 160, 806},
        {"a wide grid: where it was dragged", 806, 1900, 160, 806},
        {"narrower: the values keep their room", 806, 900, 160, 740},
        {"narrow: the values keep a third", 806, 300, 160, 200},
        {"dragged far left: stays", 50, 300, 160, 50},
        {"a grid of nothing: at 0", 806, 0, 160, 0},
        {"twice the size, the window shrunk to the screen", 1612, 1650, 320, 1330},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DividerWithin(c.wanted, c.gridWidth, c.valuesAtLeast), c.divider) << c.what;
    }
}

}  // namespace
}  // namespace vorn::ui
