/*
 * Looks typed keys up in the field catalogue, exactly or by nearness, with the blanks around them
 * trimmed first.
 */
#include "CatalogueKeyMatch.h"

#include <vector>

#include "IniText.h"
#include "NearestName.h"
#include "PlainText.h"

namespace vorn::send {

const FieldSpec* MatchCatalogueKey(std::string_view typed) {
    typed = TrimBlanks(typed);
    // The pointer refers to the catalogue's own entry, so the caller must not free it.
    for (const FieldSpec& field : kFieldCatalogue)
        if (ini::NamesMatch(field.key, typed)) return &field;
    return nullptr;
}

// Starts with "; " because it is appended to an error message.
std::string NearestKeyHint(std::string_view typed) {
    const std::string_view nearest = NearestCatalogueKey(typed);
    if (nearest.empty()) return "; vorn-send --list-keys lists the keys";
    return "; the nearest key is " + std::string(nearest);
}

std::string_view NearestCatalogueKey(std::string_view typed) {
    std::vector<std::string_view> keys;
    keys.reserve(kFieldCatalogue.size());
    for (const FieldSpec& field : kFieldCatalogue) keys.push_back(field.key);
    return tools::NearestName(TrimBlanks(typed), keys);
}

}  // namespace vorn::send
