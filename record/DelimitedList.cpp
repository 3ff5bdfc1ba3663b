/*
 * Splits a text into items in one pass and picks one by index. SplitListCache keeps the last split
 * beside its text, so repeated look-ups in the same text skip the parsing. The two look-ups differ
 * on a missing index: At gives nothing, GetListItem the whole text.
 */
#include "DelimitedList.h"

namespace vorn {

namespace {

bool IsListSpace(char c) {
    const auto code = static_cast<unsigned char>(c);
    // NUL falls outside the range, so it stays part of an item.
    return code >= 1 && code <= 32;
}

}  // namespace

std::vector<std::string> SplitDelimitedList(std::string_view text) {
    std::vector<std::string> items;
    const std::size_t n = text.size();
    std::size_t pos = 0;
    auto skipSpace = [&] {
        while (pos < n && IsListSpace(text[pos])) ++pos;
    };

    skipSpace();
    while (pos < n) {
        std::string item;
        if (text[pos] == '"') {
            ++pos;
            bool closed = false;
            while (pos < n) {
                if (text[pos] != '"') {
                    item += text[pos++];
                } else if (pos + 1 < n && text[pos + 1] == '"') {
                    item += '"';
                    pos += 2;
                } else {
                    ++pos;
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                items.push_back(std::move(item));
                break;
            }
        } else {
            const std::size_t start = pos;
            while (pos < n && text[pos] != ',' && !IsListSpace(text[pos])) ++pos;
            // Empty when pos already stands on a comma, so "a,,b" gives "a", "" and "b"; the comma
            // step below then moves pos on.
            item.assign(text.substr(start, pos - start));
        }
        items.push_back(std::move(item));
        skipSpace();
        if (pos < n && text[pos] == ',') {
            // Only a comma in the very last byte counts: "a," gives two items, but "a, " gives
            // one.
            if (pos == n - 1) items.emplace_back();
            ++pos;
            skipSpace();
        }
    }
    return items;
}

std::optional<std::string> SplitListCache::At(std::string_view text, std::int32_t index) {
    if (index < 0) return std::nullopt;
    if (!split_ || text != text_) {
        items_ = SplitDelimitedList(text);
        // Kept as a copy, since the caller's text may be gone by the next call.
        text_ = text;
        split_ = true;
    }
    if (static_cast<std::size_t>(index) < items_.size()) return items_[static_cast<std::size_t>(index)];
    return std::nullopt;
}

std::string GetListItem(std::string_view text, std::int32_t index) {
    if (index < 0) return std::string(text);
    std::vector<std::string> items = SplitDelimitedList(text);
    if (static_cast<std::size_t>(index) < items.size()) return std::move(items[static_cast<std::size_t>(index)]);
    return std::string(text);
}

}  // namespace vorn
