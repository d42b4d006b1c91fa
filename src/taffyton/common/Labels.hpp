#pragma once

#include <string>

namespace taffyton {

/// A countdown, rounded up: "0m 4s", "2h 3m 4s", "1d 2h 3m".
[[nodiscard]] std::string newTimeLabel(double seconds);

/// A duration by its largest unit: "2d", "59m", "30s", and "inst." for a second or less.
[[nodiscard]] std::string newShopTimeLabel(double seconds);

/// Rounded down: "1,234,567".
[[nodiscard]] std::string formatNumberWithCommas(double number);

}  // namespace taffyton
