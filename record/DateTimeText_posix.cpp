#include "DateTimeText.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/time.h>

#include <cstdlib>
#include <string_view>

namespace vorn {

namespace {

// The user's LC_TIME as the environment names it, independent of whether the
// program ever called setlocale; null when the user has chosen no locale at all.
locale_t UserTimeLocale() {
    static const locale_t loc = [] {
        for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(var);
            if (value == nullptr || *value == '\0') continue;
            const std::string_view name = value;
            if (name == "C" || name == "POSIX" || name.starts_with("C.")) return locale_t{};
            return newlocale(LC_TIME_MASK, "", locale_t{});
        }
        return locale_t{};
    }();
    return loc;
}

std::string Format(const std::tm& t, const char* format, locale_t loc) {
    char buffer[256];
    const std::size_t n =
        loc ? strftime_l(buffer, sizeof buffer, format, &t, loc) : std::strftime(buffer, sizeof buffer, format, &t);
    return std::string(buffer, n);
}

}  // namespace

LocalTime CurrentLocalTime() {
    timeval now{};
    gettimeofday(&now, nullptr);
    LocalTime t;
    localtime_r(&now.tv_sec, &t.fields);
    t.milliseconds = static_cast<int>(now.tv_usec / 1000);
    return t;
}

std::string DateTimeText(const LocalTime& t) {
    const locale_t loc = UserTimeLocale();
    // Without a user locale, an unambiguous fixed form rather than the C locale's 2-digit US date.
    const char* dateFormat = loc ? nl_langinfo_l(D_FMT, loc) : "%Y-%m-%d";
    const char* timeFormat = loc ? nl_langinfo_l(T_FMT, loc) : "%H:%M:%S";
    std::string text = Format(t.fields, dateFormat, loc);
    if (!IsMidnight(t)) text += ' ' + Format(t.fields, timeFormat, loc);
    return text;
}

}  // namespace vorn
