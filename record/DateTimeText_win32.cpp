/*
 * Reads the Windows clock as local time and turns a LocalTime into text in the user's own regional
 * format. Both directions pass through SYSTEMTIME, and the year and month offsets in one must
 * mirror those in the other. A time for which IsMidnight holds shows as the date alone.
 */
#include "DateTimeText.h"

#include <windows.h>

namespace vorn {

namespace {

SYSTEMTIME ToSystemTime(const LocalTime& t) {
    SYSTEMTIME st{};
    // tm_year counts from 1900 and tm_mon from 0, while SYSTEMTIME holds the calendar numbers: 124
    // and 0 become 2024 and 1.
    st.wYear = static_cast<WORD>(t.fields.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.fields.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.fields.tm_wday);
    st.wDay = static_cast<WORD>(t.fields.tm_mday);
    st.wHour = static_cast<WORD>(t.fields.tm_hour);
    st.wMinute = static_cast<WORD>(t.fields.tm_min);
    st.wSecond = static_cast<WORD>(t.fields.tm_sec);
    st.wMilliseconds = static_cast<WORD>(t.milliseconds);
    return st;
}

// Asks for the length first, then for the text, so no format is ever cut.
template <typename FormatFunction>
std::string Format(FormatFunction format, DWORD flags, const SYSTEMTIME& st) {
    const int size = format(LOCALE_USER_DEFAULT, flags, &st, nullptr, nullptr, 0);
    // The size counts the closing NUL, so zero can only mean that the call failed; the text is
    // then empty.
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    const int written = format(LOCALE_USER_DEFAULT, flags, &st, nullptr, text.data(), size);
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);  // without the NUL
    return text;
}

}  // namespace

LocalTime CurrentLocalTime() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    LocalTime t;
    t.fields.tm_year = st.wYear - 1900;
    t.fields.tm_mon = st.wMonth - 1;
    t.fields.tm_wday = st.wDayOfWeek;
    t.fields.tm_mday = st.wDay;
    t.fields.tm_hour = st.wHour;
    t.fields.tm_min = st.wMinute;
    t.fields.tm_sec = st.wSecond;
    t.milliseconds = st.wMilliseconds;
    return t;
}

// The user's short date and long time (time flags 0).
std::string DateTimeText(const LocalTime& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    std::string text = Format(GetDateFormatA, DATE_SHORTDATE, st);
    if (!IsMidnight(t)) text += ' ' + Format(GetTimeFormatA, 0, st);
    return text;
}

}  // namespace vorn
