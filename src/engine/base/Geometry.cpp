/*
 * Builds boxes and affine maps, carries boxes through a map, and inverts maps.
 */
#include "engine/base/Geometry.hpp"

namespace engine {

Box Box::enclosing(std::span<const Vec2> points) {
    if (points.empty()) return {};
    // Starts from a real point, because an all-zero box would draw the origin into the result.
    Box box = at(points.front(), {});
    for (const Vec2 point : points) box = box.united(at(point, {}));
    return box;
}

Transform Transform::of(Vec2 position, Vec2 scale, double degrees) {
    // Without a turn the matrix needs no sine or cosine.
    if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const double sine = std::sin(toRadians(degrees));
    const double cosine = std::cos(toRadians(degrees));
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y};
}

Box Transform::enclose(const Box& box) const {
    // Each term is least at one edge, and a negative factor swaps which: with a = -2, x from 1 to
    // 3 gives -6 to -2.
    const auto [left1, right1] = std::minmax({a * box.xMin, a * box.xMax});
    const auto [left2, right2] = std::minmax({c * box.yMin, c * box.yMax});
    const auto [top1, bottom1] = std::minmax({b * box.xMin, b * box.xMax});
    const auto [top2, bottom2] = std::minmax({d * box.yMin, d * box.yMax});
    return {left1 + left2 + tx, top1 + top2 + ty, right1 + right2 + tx, bottom1 + bottom2 + ty};
}

std::optional<Transform> Transform::inverse() const {
    const double det = a * d - b * c;
    // Refuses a zero, subnormal, infinite or NaN determinant before dividing by it.
    if (!std::isnormal(det)) return std::nullopt;
    return Transform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace engine
