#pragma once
// Finding a field of the catalogue by a key typed on a command line.

#include <string_view>

#include "FieldCatalogue.h"

namespace vorn::send {

// The field whose key matches `typed` as the store matches keys: blanks and tabs around
// it dropped, ASCII case ignored. Null when none does.
const FieldSpec* MatchCatalogueKey(std::string_view typed);

// The key nearest to `typed` (tools::NearestName), blanks around it dropped; on a tie,
// the first in record order. Empty where none is near.
std::string_view NearestCatalogueKey(std::string_view typed);

// "; the nearest key is dwId" for `typed`, or, where no key is near, where to find them.
std::string NearestKeyHint(std::string_view typed);

}  // namespace vorn::send
