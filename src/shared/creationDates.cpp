/*
 * Turns a BuildTime into the compact stamp or the long display date, and reads the local clock
 * into a BuildTime.
 */
#include "shared/creationDates.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

std::string twoDigits(int value) {
    char out[8];
    std::snprintf(out, sizeof out, "%02d", value);
    return out;
}

}  // namespace

std::string creationDateStamp(const BuildTime& time) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", time.year);
    return year + twoDigits(time.month) + twoDigits(time.day) + twoDigits(time.hour) + twoDigits(time.minute) +
           twoDigits(time.second);
}

std::string creationDisplayDate(const BuildTime& time, const DateNames& names) {
    // On the 12-hour clock, hour 0 gives 12 am, 12 gives 12 pm and 13 gives 1 pm.
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    // Weekday and month are clamped, so an out-of-range value takes the nearest name instead of
    // reading outside the arrays.
    const std::string& dayName = names.days[static_cast<size_t>(std::clamp(time.weekday, 0, 6))];
    const std::string& monthName = names.months[static_cast<size_t>(std::clamp(time.month, 1, 12) - 1)];
    return std::to_string(hour12) + ":" + twoDigits(time.minute) + (time.hour < 12 ? " am" : " pm") + ", " + dayName +
           " " + std::to_string(time.day) + " " + monthName + ", " + std::to_string(time.year);
}

BuildTime localBuildTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, hence the +1900 and +1 (tm_mon 2 becomes
    // March).
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            local.tm_wday};
}
