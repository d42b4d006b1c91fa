#include "qzkivolibrary/core/QZMath.hpp"

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/Assert.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace qz {

using engine::Vec2;

namespace {

Bits valueOfBit(int i) {
    check(i >= 1 && i <= 64, "ERROR : QZMath : there is no bit {}", i);
    return Bits{1} << (i - 1);
}

}  // namespace

double distanceBetweenTwoPoints(Vec2 p1, Vec2 p2) {
    return (p1 - p2).length();
}

bool pPointInTriangle(Vec2 p, Vec2 t1, Vec2 t2, Vec2 t3) {
    const Vec2 e0 = t3 - t1;
    const Vec2 e1 = t2 - t1;
    const Vec2 e2 = p - t1;
    // The barycentric weights stay multiplied by their denominator: dividing would round edges away.
    const double whole = dot(e0, e0) * dot(e1, e1) - dot(e0, e1) * dot(e0, e1);
    const double u = dot(e1, e1) * dot(e0, e2) - dot(e0, e1) * dot(e1, e2);
    const double v = dot(e0, e0) * dot(e1, e2) - dot(e0, e1) * dot(e0, e2);
    return whole > 0 && u >= 0 && v >= 0 && u + v <= whole;
}

bool pPointInRect(Vec2 p, Vec2 r1, Vec2 r2, Vec2 r3, Vec2 r4) {
    return pPointInTriangle(p, r1, r2, r3) || pPointInTriangle(p, r1, r3, r4) ||
           pPointInTriangle(p, r2, r3, r4);
}

bool pPointInCircle(Vec2 p, Vec2 centre, double radius) {
    return dot(p - centre, p - centre) < radius * radius;
}

double closestPointOnLineU(Vec2 p, Vec2 p1, Vec2 p2) {
    return p1 == p2 ? 0 : dot(p - p1, p2 - p1) / dot(p2 - p1, p2 - p1);
}

Vec2 closestPointOnLineSegment(Vec2 p, Vec2 p1, Vec2 p2) {
    return p1 + (p2 - p1) * std::clamp(closestPointOnLineU(p, p1, p2), 0.0, 1.0);
}

double distanceToLineSegment(Vec2 p, Vec2 p1, Vec2 p2) {
    return distanceBetweenTwoPoints(p, closestPointOnLineSegment(p, p1, p2));
}

double distanceToBox(Vec2 p, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Vec2 bottomRight) {
    return std::min(
        {distanceToLineSegment(p, topLeft, topRight), distanceToLineSegment(p, bottomLeft, bottomRight),
         distanceToLineSegment(p, topLeft, bottomLeft), distanceToLineSegment(p, topRight, bottomRight)});
}

double distanceToRect(Vec2 p, const engine::Box& rect) {
    return distanceToBox(p, {rect.xMin, rect.yMin}, {rect.xMax, rect.yMin}, {rect.xMin, rect.yMax},
                         {rect.xMax, rect.yMax});
}

engine::Box getObjectRect(const engine::Node& object) {
    return engine::Box::around(object.localToContent(), object.contentBounds().size());
}

void normalizeVector(Vec2& v) {
    if (const double norm = v.length(); norm > 0) v = v / norm;
}

Vec2 rotateVector(Vec2 v, double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {cosine * v.x - sine * v.y, sine * v.x + cosine * v.y};
}

double factorial(int n) {
    double product = 1;
    for (int factor = n; factor > 1; --factor) product *= factor;
    return product;
}

std::optional<int> nextPrime(int n) {
    constexpr std::array kPrimes{2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31,  37,  41,  43,  47,
                                 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109, 113};
    if (n < 0 || n >= kPrimes.back()) return std::nullopt;
    return *std::ranges::upper_bound(kPrimes, n);
}

double normalRandom(engine::Random& random, double initial, double final, int count) {
    double sum = 0;
    for (int draw = 0; draw < count; ++draw) sum += random.between(initial, final);
    return sum / count;
}

Vec2 drawPointOnElipsis(engine::Random& random, double a, double b, double angleStart, double angleVar,
                        double fi) {
    const double t = angleStart + random.fraction() * angleVar;
    const Vec2 upright = rotateVector({a * std::cos(t), b * std::sin(t)}, fi);
    return {upright.x, -upright.y};
}

Bits bitMask(std::initializer_list<bool> flags) {
    Bits bits = 0;
    int i = 0;
    for (const bool flag : flags) bits = setBit(bits, ++i, flag);
    return bits;
}

bool getBit(Bits bits, int i) {
    return (bits & valueOfBit(i)) != 0;
}

Bits modifyBit(const std::function<bool(bool, bool)>& f, Bits bits, int i, bool value) {
    return setBit(bits, i, f(getBit(bits, i), value));
}

Bits setBit(Bits bits, int i, bool value) {
    return value ? bits | valueOfBit(i) : bits & ~valueOfBit(i);
}

Bits andBit(Bits bits, int i, bool value) {
    return modifyBit(std::logical_and{}, bits, i, value);
}

Bits orBit(Bits bits, int i, bool value) {
    return modifyBit(std::logical_or{}, bits, i, value);
}

Bits xandBit(Bits bits, int i, bool value) {
    return modifyBit(std::equal_to{}, bits, i, value);
}

Bits xorBit(Bits bits, int i, bool value) {
    return modifyBit(std::not_equal_to{}, bits, i, value);
}

std::vector<std::pair<int, bool>> bitRange(Bits bits, int firstIndex, int lastIndex) {
    check(firstIndex <= lastIndex, "QZMath : bitRange : ERROR : index interval [{},{}] is empty.", firstIndex,
          lastIndex);
    std::vector<std::pair<int, bool>> range;
    for (int i = firstIndex; i <= lastIndex; ++i) range.emplace_back(i, getBit(bits, i));
    return range;
}

std::vector<std::pair<int, bool>> bitRange(Bits bits, int lastIndex) {
    if (lastIndex < 1) return {};
    return bitRange(bits, 1, lastIndex);
}

}  // namespace qz
