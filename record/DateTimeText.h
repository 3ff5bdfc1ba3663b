#pragma once
// The default text of the two date fields: the user's short date, a blank and the
// user's long time, with the time left out at exactly midnight.

#include <ctime>
#include <string>

namespace vorn {

struct LocalTime {
    std::tm fields{};
    int milliseconds = 0;
};

inline bool IsMidnight(const LocalTime& t) {
    return t.fields.tm_hour == 0 && t.fields.tm_min == 0 && t.fields.tm_sec == 0 && t.milliseconds == 0;
}

LocalTime CurrentLocalTime();

// In the user's own date and time formats (per platform).
std::string DateTimeText(const LocalTime& t);

inline std::string CurrentDateTimeText() { return DateTimeText(CurrentLocalTime()); }

}  // namespace vorn
