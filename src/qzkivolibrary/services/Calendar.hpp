#pragma once

#include <ctime>

namespace qz {

inline constexpr double kSecondsPerDay = 86'400;

// Times are wall-clock seconds. The fraction is dropped, and one beyond the calendar's reach is clamped.

[[nodiscard]] std::tm localDate(double time);
[[nodiscard]] std::tm utcDate(double time);

/// A field may run past its range: day 35 lies in the next month. The hour is read by the daylight-saving
/// rule of that day, whatever the date's own flag says.
[[nodiscard]] double timeOfLocalDate(std::tm date);
[[nodiscard]] double timeOfUtcDate(std::tm date);

}  // namespace qz
