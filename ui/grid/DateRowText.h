#pragma once
// The day a date row's text names, read in the form the date defaults are written in,
// so that the calendar opens on it and a day picked there keeps the rest of the text
// (the time of day) as it was.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::ui {

struct RowDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    std::string rest;  // what follows the date, the time of day with its blank
};

// Empty when the text does not begin with a date in that form.
std::optional<RowDate> ReadRowDate(std::string_view text);

// The text of another day in the same form, with the same rest.
std::string RowDateText(int year, int month, int day, const std::string& rest);

}  // namespace vorn::ui
