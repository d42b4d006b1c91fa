/*
 * Turns durations and amounts into short texts; durations are rounded up to whole seconds before
 * they are split into units.
 */
#include "taffyton/common/Labels.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace taffyton {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

/// Clocks can be infinite, and saved ones can hold anything.
std::int64_t wholeSeconds(double seconds) {
    constexpr double kLongest = 1e15;
    // The cap comes before the cast, as converting infinity to an integer is undefined; NaN fails
    // the comparison and gives 0.
    return seconds > 0 ? static_cast<std::int64_t>(std::ceil(std::min(seconds, kLongest))) : 0;
}

}  // namespace

std::string newTimeLabel(double seconds) {
    const std::int64_t s = wholeSeconds(seconds);
    // 93784 seconds give "1d 2h 3m"; the 4 seconds left over are dropped.
    if (s >= kDay) return fmt::format("{}d {}h {}m", s / kDay, s % kDay / kHour, s % kHour / kMinute);
    if (s >= kHour) return fmt::format("{}h {}m {}s", s / kHour, s % kHour / kMinute, s % kMinute);
    return fmt::format("{}m {}s", s / kMinute, s % kMinute);
}

std::string newShopTimeLabel(double seconds) {
    const std::int64_t s = wholeSeconds(seconds);
    if (s >= kDay) return fmt::format("{}d", s / kDay);
    // Whole units only, rounded down: 7199 seconds are "1h".
    if (s >= kHour) return fmt::format("{}h", s / kHour);
    if (s >= kMinute) return fmt::format("{}m", s / kMinute);
    return s > 1 ? fmt::format("{}s", s) : "inst.";
}

std::string formatNumberWithCommas(double number) {
    const double whole = std::floor(number);
    std::string digits = fmt::format("{:.0f}", std::abs(whole));
    // Goes from right to left, so the positions still to come stay valid: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (std::size_t end = digits.size(); end > 3; end -= 3) digits.insert(end - 3, 1, ',');
    return whole < 0 ? '-' + digits : digits;
}

}  // namespace taffyton
