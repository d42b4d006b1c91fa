/*
 * Steps a 64-bit state to draw fractions, from which indexes and integers are scaled.
 */
#include "engine/base/Random.hpp"

#include <stdexcept>

namespace engine {

double Random::fraction() {
    // SplitMix64.
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    bits ^= bits >> 31;
    // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

int Random::integer(int low, int high) {
    // Widened first, so that the full `int` range cannot overflow.
    const std::int64_t count = std::int64_t{high} - low + 1;
    return static_cast<int>(
        low + static_cast<std::int64_t>(index(count > 0 ? static_cast<std::size_t>(count) : 0)));
}

std::size_t Random::index(std::size_t size) {
    if (size == 0) throw std::invalid_argument("Random: interval is empty");
    return static_cast<std::size_t>(fraction() * static_cast<double>(size));
}

}  // namespace engine
