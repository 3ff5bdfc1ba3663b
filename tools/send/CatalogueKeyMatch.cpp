#include "CatalogueKeyMatch.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "IniText.h"
#include "PlainText.h"

namespace vorn::send {

namespace {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitute = diagonal + (AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]) ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitute});
        }
    }
    return row[b.size()];
}

}  // namespace

const FieldSpec* MatchCatalogueKey(std::string_view typed) {
    typed = TrimBlanks(typed);
    for (const FieldSpec& field : kFieldCatalogue)
        if (ini::NamesMatch(field.key, typed)) return &field;
    return nullptr;
}

std::string_view NearestCatalogueKey(std::string_view typed) {
    std::vector<std::string_view> keys;
    keys.reserve(kFieldCatalogue.size());
    for (const FieldSpec& field : kFieldCatalogue) keys.push_back(field.key);
    return NearestName(TrimBlanks(typed), keys);
}

std::string_view NearestName(std::string_view typed, const std::vector<std::string_view>& names) {
    std::string_view nearest = names.front();
    std::size_t best = EditDistance(typed, nearest);
    for (const std::string_view name : names) {
        const std::size_t distance = EditDistance(typed, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

}  // namespace vorn::send
