#pragma once
// Comma-delimited lists, as typed into the dwSessionStatus row and the MULTISEND list.
//
// Items are separated by commas or by white space (codes 1 to 32); bytes from 128 up
// are ordinary. An item may be quoted with double quotes, a doubled quote standing
// for one. A comma at the very end adds an empty last item. A quote that is never
// closed makes the rest of the text its item, and no items follow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

std::vector<std::string> SplitDelimitedList(std::string_view text);

// The item at `index`, or the whole text when the list has no such item.
std::string GetListItem(std::string_view text, std::int32_t index);

// GetListItem for a batch, which takes one item a message from the same text: the text is
// split once and its items kept, and split again only where it has changed, so that a
// message of a long list costs what one of a short list does.
class SplitListCache {
public:
    // The item at `index`, or nothing where the list has none.
    std::optional<std::string> At(std::string_view text, std::int32_t index);
    // As GetListItem.
    std::string Item(std::string_view text, std::int32_t index) { return At(text, index).value_or(std::string(text)); }

private:
    std::string text_;
    std::vector<std::string> items_;
    bool split_ = false;
};

}  // namespace vorn
