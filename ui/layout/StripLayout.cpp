#include "StripLayout.h"

#include <algorithm>
#include <numeric>

namespace vorn::ui {

wxRect FitToStrip(const wxRect& formBox, const wxSize& needed, int stripHeight, int leftLimit) {
    wxRect box(std::max(formBox.x, leftLimit), formBox.y, std::max(formBox.width, needed.x),
               std::max(formBox.height, needed.y));
    if (box.GetBottom() >= stripHeight) box.y = std::max(0, (stripHeight - box.height) / 2);
    return box;
}

std::vector<wxRect> NarrowStrip(std::vector<wxRect> boxes, const std::vector<int>& leastWidths, int width, int margin) {
    if (boxes.empty()) return boxes;
    // The boxes from left to right, gathered into columns whose spans meet.
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].x < boxes[b].x; });
    struct Column {
        int left, right;  // right is one past the last pixel
        std::vector<std::size_t> members;
    };
    std::vector<Column> columns;
    for (const std::size_t i : order) {
        const wxRect& box = boxes[i];
        if (!columns.empty() && box.x < columns.back().right) {
            columns.back().right = std::max(columns.back().right, box.GetRight() + 1);
            columns.back().members.push_back(i);
        } else {
            columns.push_back({box.x, box.GetRight() + 1, {i}});
        }
    }
    int excess = columns.back().right + margin - width;
    // The gaps close from the right; each column moves by what closed on its left.
    std::vector<int> shift(columns.size(), 0);
    for (std::size_t c = columns.size() - 1; c > 0 && excess > 0; --c) {
        const int closing = std::min(excess, std::max(0, columns[c].left - columns[c - 1].right - margin));
        excess -= closing;
        for (std::size_t later = c; later < columns.size(); ++later) shift[later] += closing;
    }
    // Then the columns narrow from the right, each as far as all its boxes can.
    for (std::size_t c = columns.size(); c-- > 0 && excess > 0;) {
        int room = excess;
        for (const std::size_t i : columns[c].members) room = std::min(room, boxes[i].width - leastWidths[i]);
        if (room <= 0) continue;
        excess -= room;
        for (const std::size_t i : columns[c].members) boxes[i].width -= room;
        for (std::size_t later = c + 1; later < columns.size(); ++later) shift[later] += room;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (const std::size_t i : columns[c].members) boxes[i].x -= shift[c];
    }
    return boxes;
}

}  // namespace vorn::ui
