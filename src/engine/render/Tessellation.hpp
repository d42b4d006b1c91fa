#pragma once

#include <span>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {

/// Triangles whose edge fades out over one pixel, which smooths it without multisampling.
struct Mesh {
    struct Point {
        Vec2 position;
        double coverage = 1;
    };

    std::vector<Point> points;
    std::vector<DrawList::Index> indices;
};

/// The inside of an outline that does not cross itself. `pixel` is a screen pixel's width in its coordinates.
[[nodiscard]] Mesh tessellateFill(std::span<const Vec2> outline, double pixel);
/// A band of `width` along a path, with mitred joints.
[[nodiscard]] Mesh tessellateStroke(std::span<const Vec2> path, bool closed, double width, double pixel);

/// Edges included.
[[nodiscard]] bool polygonContains(std::span<const Vec2> outline, Vec2 point);

}  // namespace engine
