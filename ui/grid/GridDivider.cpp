/*
 * Clamps the divider between zero and the values' share: width 300, minimum 150 allows at most
 * 200.
 */
#include "GridDivider.h"

#include <algorithm>

namespace vorn::ui {

int DividerWithin(int wanted, int gridWidth, int valuesAtLeast) {
    const int values = std::min(valuesAtLeast, gridWidth / 3);
    return std::max(0, std::min(wanted, gridWidth - values));
}

}  // namespace vorn::ui
