/*
 * Draws geometry as lines, each a thin quad added to the draw list without a texture or mask. One
 * function replaces the list's triangles by their edges, the other adds polygon outlines on top of
 * what is there.
 */
#include "engine/render/DrawModes.hpp"

#include <array>
#include <cmath>

#include "engine/render/DrawList.hpp"

namespace engine {
namespace {

void addLine(DrawList& list, Vec2 from, Vec2 to, const Color& color) {
    const Vec2 along = to - from;
    const double length = std::hypot(along.x, along.y);
    // Without a length there is no direction to divide by.
    if (length == 0) return;
    // At 2 pixels per unit this is 0.25 units to each side, 0.5 across, which is one pixel.
    const double halfWidth = 0.5 / list.pixelsPerUnit();
    const Vec2 side{-along.y / length * halfWidth, along.x / length * halfWidth};
    list.addQuad({}, {Corner{from + side, {}, color}, Corner{to + side, {}, color},
                      Corner{to - side, {}, color}, Corner{from - side, {}, color}});
}

}  // namespace

void outlineTriangles(DrawList& list, const Color& color) {
    // Copied out before the reset, which empties the lists that the two spans look into.
    std::vector<std::array<Vec2, 3>> triangles;
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    for (const DrawList::Batch& batch : list.batches()) {
        for (std::size_t at = 0; at + 2 < batch.indexCount; at += 3) {
            std::array<Vec2, 3> triangle;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const DrawList::Vertex& vertex =
                    vertices[batch.firstVertex + indices[batch.firstIndex + at + corner]];
                triangle.at(corner) = {vertex.x, vertex.y};
            }
            triangles.push_back(triangle);
        }
    }
    const Box view = list.view();
    list.reset(view, list.pixelsPerUnit());
    for (const auto& [a, b, c] : triangles) {
        addLine(list, a, b, color);
        addLine(list, b, c, color);
        addLine(list, c, a, color);
    }
}

void addOutlines(DrawList& list, std::span<const std::vector<Vec2>> polygons, const Color& color) {
    for (const std::vector<Vec2>& polygon : polygons) {
        for (std::size_t at = 0; at < polygon.size(); ++at) {
            // The remainder leads the last corner back to the first: of 4 corners, 3 joins 0.
            addLine(list, polygon[at], polygon[(at + 1) % polygon.size()], color);
        }
    }
}

}  // namespace engine
