/*
 * Formats chrono durations through a fixed stack buffer; the conversion to milliseconds or seconds
 * happens implicitly at the call.
 */
#include "DurationText.h"

#include <cstdio>

namespace vorn::send {

std::string MillisecondsText(std::chrono::duration<double, std::milli> time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", time.count());
    return text;
}

std::string SecondsText(std::chrono::duration<double> time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", time.count());
    return text;
}

std::string RoughDurationText(std::chrono::seconds time) {
    const long long s = time.count();
    char text[48];
    // Units are cut, not rounded: 3725 s gives "1 h 02 min" and the last 5 s are dropped.
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s / 60 % 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld s", s);
    return text;
}

}  // namespace vorn::send
