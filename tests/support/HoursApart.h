// A clock for the objects that tell a double click by the time between two
// presses.
#pragma once

#include <chrono>
#include <functional>

// A clock whose readings lie an hour apart: no two presses are a double
// click, however quickly this machine makes them. The readings of every
// such clock follow one another, so an object given a new one keeps
// counting on from the presses it has seen.
inline std::function<std::chrono::steady_clock::time_point()> hoursApart() {
    return [] {
        static std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
        return now += std::chrono::hours(1);
    };
}
