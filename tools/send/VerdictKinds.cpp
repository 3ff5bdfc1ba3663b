/*
 * Words one verdict's failure, with its own numbers or refusal where it has them.
 */
#include "VerdictKinds.h"

namespace vorn::send {

std::string WhatWentWrong(const MessageVerdict& verdict) {
    // The caller must see to it that expected is set for this kind.
    if (verdict.kind == MessageVerdict::Kind::UnexpectedAnswer)
        return "answered " + std::to_string(verdict.outcome.result) + ", expected " + std::to_string(*verdict.expected);
    if (verdict.kind == MessageVerdict::Kind::SaveRefused) return verdict.refusal;
    return std::string(FactsOf(verdict.kind).said);
}

}  // namespace vorn::send
