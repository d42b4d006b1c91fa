#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

namespace engine {

[[nodiscard]] constexpr double toRadians(double degrees) {
    return degrees * (std::numbers::pi / 180);
}
[[nodiscard]] constexpr double toDegrees(double radians) {
    return radians * (180 / std::numbers::pi);
}

/// A point or an offset; y grows downwards.
struct Vec2 {
    double x = 0;
    double y = 0;

    [[nodiscard]] double length() const { return std::hypot(x, y); }

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 p, Vec2 q) { return {p.x + q.x, p.y + q.y}; }
    friend constexpr Vec2 operator-(Vec2 p, Vec2 q) { return {p.x - q.x, p.y - q.y}; }
    friend constexpr Vec2 operator-(Vec2 p) { return {-p.x, -p.y}; }
    friend constexpr Vec2 operator*(Vec2 p, double k) { return {p.x * k, p.y * k}; }
    friend constexpr Vec2 operator/(Vec2 p, double k) { return {p.x / k, p.y / k}; }
    constexpr Vec2& operator+=(Vec2 q) { return *this = *this + q; }
    constexpr Vec2& operator-=(Vec2 q) { return *this = *this - q; }
};

[[nodiscard]] constexpr double dot(Vec2 p, Vec2 q) {
    return p.x * q.x + p.y * q.y;
}
/// Positive when `q` lies clockwise of `p` on the screen.
[[nodiscard]] constexpr double cross(Vec2 p, Vec2 q) {
    return p.x * q.y - p.y * q.x;
}

struct Size {
    double width = 0;
    double height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

/// An upright rectangle, edges included.
struct Box {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;

    [[nodiscard]] static constexpr Box at(Vec2 topLeft, Size size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    }
    [[nodiscard]] static constexpr Box around(Vec2 center, Size size) {
        return at({center.x - size.width / 2, center.y - size.height / 2}, size);
    }
    /// The smallest box that holds `points`; all zero when there are none.
    [[nodiscard]] static Box enclosing(std::span<const Vec2> points);

    [[nodiscard]] constexpr double width() const { return xMax - xMin; }
    [[nodiscard]] constexpr double height() const { return yMax - yMin; }
    [[nodiscard]] constexpr Size size() const { return {width(), height()}; }
    [[nodiscard]] constexpr Vec2 center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
    /// The point that lies `fraction` of the way across and down.
    [[nodiscard]] constexpr Vec2 pointAt(Vec2 fraction) const {
        return {xMin + fraction.x * width(), yMin + fraction.y * height()};
    }
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    [[nodiscard]] constexpr bool intersects(const Box& other) const {
        return xMin <= other.xMax && other.xMin <= xMax && yMin <= other.yMax && other.yMin <= yMax;
    }
    [[nodiscard]] constexpr Box united(const Box& other) const {
        return {std::min(xMin, other.xMin), std::min(yMin, other.yMin), std::max(xMax, other.xMax),
                std::max(yMax, other.yMax)};
    }

    friend constexpr bool operator==(const Box&, const Box&) = default;
};

/// An affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    /// Scales, then turns clockwise by `degrees`, then moves.
    [[nodiscard]] static Transform of(Vec2 position, Vec2 scale, double degrees);

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// The upright box round the mapped corners of `box`.
    [[nodiscard]] Box enclose(const Box& box) const;
    /// Nothing when the map flattens the plane.
    [[nodiscard]] std::optional<Transform> inverse() const;

    /// `inner` first, then `outer`.
    friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
        const Vec2 origin = outer.apply({inner.tx, inner.ty});
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                origin.x,
                origin.y};
    }
};

}  // namespace engine
