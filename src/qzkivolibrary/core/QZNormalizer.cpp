#include "qzkivolibrary/core/QZNormalizer.hpp"

#include <algorithm>

namespace qz::QZNormalizer {

double normalizeCeil(double value, double scale, std::span<const double> levels) {
    const auto level = std::ranges::lower_bound(levels, value / scale);
    return scale * (level == levels.end() ? levels.back() : *level);
}

double normalizeFloor(double value, double scale, std::span<const double> levels) {
    const auto above = std::ranges::upper_bound(levels, value / scale);
    return above == levels.begin() ? 0 : scale * *(above - 1);
}

}  // namespace qz::QZNormalizer
