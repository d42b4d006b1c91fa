#pragma once

#include <array>
#include <span>

/// Rounds a number to a ladder of even values: an ascending list that is not empty, multiplied by `scale`.
namespace qz::QZNormalizer {

inline constexpr std::array<double, 44> kDefaultLevels{
    1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  25,  30,
    35, 40, 45, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

/// Up to the next level, or to the last one.
[[nodiscard]] double normalizeCeil(double value, double scale = 1,
                                   std::span<const double> levels = kDefaultLevels);
/// Down to the previous level, or to 0.
[[nodiscard]] double normalizeFloor(double value, double scale = 1,
                                    std::span<const double> levels = kDefaultLevels);

}  // namespace qz::QZNormalizer
