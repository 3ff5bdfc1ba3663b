/*
 * Ranks candidate names against a mistyped one by edit distance, computed with a single table row.
 * When some names begin with the typed text, the others are not considered and the length limit
 * does not apply.
 */
#include "NearestName.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "PlainText.h"

namespace vorn::tools {

namespace {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitute = diagonal + (AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]) ? 0 : 1);
            // The old row[j] is saved before it is overwritten, because the next column's
            // substitution starts from it.
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitute});
        }
    }
    return row[b.size()];
}

}  // namespace

std::string_view NearestName(std::string_view typed, std::span<const std::string_view> names) {
    const auto begins = [&](std::string_view name) {
        return !typed.empty() && name.size() >= typed.size() && EditDistance(name.substr(0, typed.size()), typed) == 0;
    };
    const bool anyBegins = std::any_of(names.begin(), names.end(), begins);
    std::string_view nearest;
    std::size_t best = SIZE_MAX;
    for (const std::string_view name : names) {
        if (anyBegins && !begins(name)) continue;
        const std::size_t distance = EditDistance(typed, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    // For 7 typed characters, 3 edits still pass (6 > 7 is false) and 4 do not (8 > 7).
    if (!anyBegins && best * 2 > typed.size()) return {};
    return nearest;
}

}  // namespace vorn::tools
