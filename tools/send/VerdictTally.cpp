/*
 * Joins the nonzero counts, and the zero ones whose row in kVerdictKinds asks for it, in that
 * table's order.
 */
#include "VerdictTally.h"

namespace vorn::send {

std::string VerdictTally::Text() const {
    std::string text;
    for (const VerdictKindFacts& facts : kVerdictKinds) {
        const std::size_t n = Of(facts.kind);
        if (n == 0 && !facts.countedWhenNone) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(n) + " " + std::string(facts.countWords);
    }
    return text;
}

}  // namespace vorn::send
