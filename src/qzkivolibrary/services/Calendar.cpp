/*
 * Converts between seconds and calendar fields, in local time or UTC; both readings first pass
 * through wholeSeconds.
 */
#include "qzkivolibrary/services/Calendar.hpp"

#include <algorithm>
#include <cmath>

namespace qz {
namespace {

// Rounds down rather than towards zero, so -0.5 belongs to second -1. Clamping comes first to keep
// large values within a 64-bit time_t.
std::time_t wholeSeconds(double time) {
    constexpr double kReach = 1e15;  // some thirty million years
    return static_cast<std::time_t>(std::floor(std::clamp(time, -kReach, kReach)));
}

}  // namespace

std::tm localDate(double time) {
    const std::time_t seconds = wholeSeconds(time);
    std::tm date{};
    localtime_r(&seconds, &date);
    return date;
}

std::tm utcDate(double time) {
    const std::time_t seconds = wholeSeconds(time);
    std::tm date{};
    gmtime_r(&seconds, &date);
    return date;
}

double timeOfLocalDate(std::tm date) {
    date.tm_isdst = -1;
    return static_cast<double>(std::mktime(&date));
}

double timeOfUtcDate(std::tm date) {
    return static_cast<double>(timegm(&date));
}

}  // namespace qz
