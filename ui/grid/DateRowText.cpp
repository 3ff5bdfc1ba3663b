/*
 * Reads and writes a row's date in whatever form DateTimeText gives. ReadRowDate formats a known
 * day, uses the result as a pattern for the text, and keeps what follows the date in rest;
 * RowDateText puts a new date before that rest, so a time after it survives.
 */
#include "DateRowText.h"

#include <cctype>

#include "DateTimeText.h"

namespace vorn::ui {

namespace {

// The cast matters for UTF-8 bytes, as isdigit is undefined for a negative char.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string DateText(int year, int month, int day) {
    LocalTime t;
    t.fields.tm_year = year - 1900;
    t.fields.tm_mon = month - 1;
    t.fields.tm_mday = day;
    t.fields.tm_isdst = -1;
    // mktime may change any field, so it works on a copy and only the two day numbers are taken
    // back.
    std::tm normal = t.fields;
    std::mktime(&normal);  // the day of the week and of the year, for formats that show them
    t.fields.tm_wday = normal.tm_wday;
    t.fields.tm_yday = normal.tm_yday;
    return DateTimeText(t);  // midnight: the date alone
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int DaysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<RowDate> ReadRowDate(std::string_view text) {
    // A day whose year, month and day differ in every digit shows where the form puts each.
    constexpr int kYear = 2033, kMonth = 11, kDay = 22;
    // If the probe reads "22.11.2033", the text "5.03.2024 10:15" gives day 5, month 3, year 2024
    // and the rest " 10:15".
    const std::string probe = DateText(kYear, kMonth, kDay);
    RowDate date;
    std::size_t at = 0;
    for (std::size_t p = 0; p < probe.size();) {
        if (!IsDigit(probe[p])) {
            if (at >= text.size() || text[at] != probe[p]) return std::nullopt;
            ++p;
            ++at;
            continue;
        }
        int shown = 0;
        for (; p < probe.size() && IsDigit(probe[p]); ++p) shown = shown * 10 + (probe[p] - '0');
        int value = 0;
        int digits = 0;
        // Takes one to four digits, so a leading zero may be missing.
        for (; at < text.size() && IsDigit(text[at]) && digits < 4; ++at, ++digits)
            value = value * 10 + (text[at] - '0');
        if (digits == 0) return std::nullopt;
        // A form showing 33 has two-digit years: 24 is read as 2024.
        if (shown == kYear || shown == kYear % 100)
            date.year = shown == kYear ? value : 2000 + value;
        else if (shown == kMonth)
            date.month = value;
        else if (shown == kDay)
            date.day = value;
        else
            return std::nullopt;  // a form with names, not numbers
    }
    // The month is checked before DaysIn uses it; 29 February passes for 2024 but not for 2023.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.year < 1 || date.day > DaysIn(date.year, date.month))
        return std::nullopt;
    // A digit left over means a longer number, such as the year 20245, not a rest.
    if (at < text.size() && IsDigit(text[at])) return std::nullopt;
    date.rest = std::string(text.substr(at));
    return date;
}

std::string RowDateText(int year, int month, int day, const std::string& rest) {
    return DateText(year, month, day) + rest;
}

}  // namespace vorn::ui
