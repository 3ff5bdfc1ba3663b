#pragma once
// Finding a field of the catalogue by a key typed on a command line.

#include <string_view>
#include <vector>

#include "FieldCatalogue.h"

namespace vorn::send {

// The field whose key matches `typed` as the store matches keys: blanks and tabs around
// it dropped, ASCII case ignored. Null when none does.
const FieldSpec* MatchCatalogueKey(std::string_view typed);

// The key nearest to `typed`: the fewest single-character insertions, deletions and
// substitutions (Levenshtein distance) with ASCII case ignored; on a tie, the first
// in record order.
std::string_view NearestCatalogueKey(std::string_view typed);

// Of `names`, the one nearest to `typed` by the same measure.
std::string_view NearestName(std::string_view typed, const std::vector<std::string_view>& names);

}  // namespace vorn::send
