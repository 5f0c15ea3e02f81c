// The two dates a saved set or a built bank carries: the stamp
// "yyyymmddhhnnss" and the long date a web test shows, and the clock they are
// read from. Nothing here uses Qt.
#pragma once

#include <array>
#include <functional>
#include <string>

// A moment of the local clock, as the caller read it.
struct BuildTime {
    int year = 2000, month = 1, day = 1;  // month 1-12
    int hour = 0, minute = 0, second = 0;  // hour 0-23
    int weekday = 0;                       // 0 Sunday .. 6 Saturday
};
// "yyyymmddhhnnss", e.g. "20240305143007".
std::string creationDateStamp(const BuildTime& time);
// The day names from Sunday and the month names from January that the long
// date is written with. The programs take them from the locale they run in
// (platform::localDateNames); these English ones serve where there is no
// locale to ask.
struct DateNames {
    std::array<std::string, 7> days{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
    bool operator==(const DateNames&) const = default;
};
// "h:mm am/pm, dddd d mmmm, yyyy", e.g. "2:30 pm, Tuesday 5 March, 2024".
std::string creationDisplayDate(const BuildTime& time, const DateNames& names);

// Where a save or a build reads the time from; tests put a fixed one in.
using BuildClock = std::function<BuildTime()>;
// The local time now.
BuildTime localBuildTime();
