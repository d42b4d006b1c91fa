#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Random.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace qz {

inline constexpr double kRadiansToDegrees = 180 / std::numbers::pi;
inline constexpr double kDegreesToRadians = std::numbers::pi / 180;

// Plane geometry.

[[nodiscard]] double distanceBetweenTwoPoints(engine::Vec2 p1, engine::Vec2 p2);
/// Edges and corners are inside; a triangle without area holds no point.
[[nodiscard]] bool pPointInTriangle(engine::Vec2 p, engine::Vec2 t1, engine::Vec2 t2, engine::Vec2 t3);
[[nodiscard]] bool pPointInRect(engine::Vec2 p, engine::Vec2 r1, engine::Vec2 r2, engine::Vec2 r3,
                                engine::Vec2 r4);
/// The rim is outside.
[[nodiscard]] bool pPointInCircle(engine::Vec2 p, engine::Vec2 centre, double radius);
/// Where the point's projection lies on the line: 0 at `p1`, 1 at `p2`. 0 when the two are one point.
[[nodiscard]] double closestPointOnLineU(engine::Vec2 p, engine::Vec2 p1, engine::Vec2 p2);
[[nodiscard]] engine::Vec2 closestPointOnLineSegment(engine::Vec2 p, engine::Vec2 p1, engine::Vec2 p2);
[[nodiscard]] double distanceToLineSegment(engine::Vec2 p, engine::Vec2 p1, engine::Vec2 p2);
/// To the nearest side, from inside too.
[[nodiscard]] double distanceToBox(engine::Vec2 p, engine::Vec2 topLeft, engine::Vec2 topRight,
                                   engine::Vec2 bottomLeft, engine::Vec2 bottomRight);
[[nodiscard]] double distanceToRect(engine::Vec2 p, const engine::Box& rect);
/// The node's content size, centred on its own origin whatever its anchor.
[[nodiscard]] engine::Box getObjectRect(const engine::Node& object);

/// Leaves the zero vector as it is.
void normalizeVector(engine::Vec2& v);
[[nodiscard]] engine::Vec2 rotateVector(engine::Vec2 v, double radians);

// Numbers.

[[nodiscard]] double factorial(int n);
/// The smallest prime above n, for n from 0 to 112.
[[nodiscard]] std::optional<int> nextPrime(int n);

// Random draws.

/// The mean of `count` uniform draws, which bunches around the middle of the range.
[[nodiscard]] double normalRandom(engine::Random& random, double initial, double final, int count = 25);

/// A point of the ellipse with the half-axes `a` and `b`, turned by `fi`; y grows downwards.
[[nodiscard]] engine::Vec2 drawPointOnElipsis(engine::Random& random, double a, double b, double angleStart,
                                              double angleVar, double fi = 0);

template <class T>
struct Weighted {
    T number;
    double freq = 0;
};

/// One entry's `number`, as likely as its `freq` says. Nothing when no entry has any weight.
template <class T>
[[nodiscard]] std::optional<T> drawNumberFromDistribution(engine::Random& random,
                                                          const std::vector<Weighted<T>>& distribution) {
    double total = 0;
    for (const auto& entry : distribution) total += entry.freq;
    double left = total * random.fraction();
    std::optional<T> drawn;  // rounding may carry `left` past the last entry, which then wins
    for (const auto& entry : distribution) {
        if (entry.freq <= 0) continue;
        drawn = entry.number;
        if (left <= entry.freq) break;
        left -= entry.freq;
    }
    return drawn;
}

// Bit sets. Bits are numbered from 1, the lowest, to 64.

using Bits = std::uint64_t;

[[nodiscard]] Bits bitMask(std::initializer_list<bool> flags);
[[nodiscard]] bool getBit(Bits bits, int i);
[[nodiscard]] Bits modifyBit(const std::function<bool(bool old, bool value)>& f, Bits bits, int i,
                             bool value);
[[nodiscard]] Bits setBit(Bits bits, int i, bool value);
[[nodiscard]] Bits andBit(Bits bits, int i, bool value);
[[nodiscard]] Bits orBit(Bits bits, int i, bool value);
[[nodiscard]] Bits xandBit(Bits bits, int i, bool value);
[[nodiscard]] Bits xorBit(Bits bits, int i, bool value);
[[nodiscard]] std::vector<std::pair<int, bool>> bitRange(Bits bits, int firstIndex, int lastIndex);
[[nodiscard]] std::vector<std::pair<int, bool>> bitRange(Bits bits, int lastIndex);

}  // namespace qz
