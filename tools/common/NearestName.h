#pragma once
// The name a mistyped one was most likely meant to be.

#include <span>
#include <string_view>

namespace vorn::tools {

// Of `names` (not empty), the one nearest to `typed`, ASCII case ignored: a name that
// begins with `typed` before one that does not ("--del" is --delay cut short), then the
// fewest single-character insertions, deletions and substitutions (Levenshtein
// distance); on a tie, the first in `names`. Empty where none is near: none begins with
// `typed`, and the nearest needs more edits than half of `typed`'s length ("--bogus"
// is no --count mistyped).
std::string_view NearestName(std::string_view typed, std::span<const std::string_view> names);

}  // namespace vorn::tools
