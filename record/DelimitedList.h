#pragma once
// Comma-delimited lists, as typed into the dwSessionStatus row and the MULTISEND list.
//
// Items are separated by commas or by white space (codes 1 to 32); bytes from 128 up
// are ordinary. An item may be quoted with double quotes, a doubled quote standing
// for one. A comma at the very end adds an empty last item. A quote that is never
// closed makes the rest of the text its item, and no items follow.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

std::vector<std::string> SplitDelimitedList(std::string_view text);

// The item at `index`, or the whole text when the list has no such item.
std::string GetListItem(std::string_view text, std::int32_t index);

}  // namespace vorn
