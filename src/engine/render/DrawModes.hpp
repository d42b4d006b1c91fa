#pragma once

#include <span>
#include <vector>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"

namespace engine {

class DrawList;

/// How a frame is drawn: as it is, as the edges of its triangles, or as it is with the physics shapes over
/// it.
enum class DrawMode { Normal, Wireframe, Hybrid };

/// Replaces every triangle of the list by its three edges, one pixel wide.
void outlineTriangles(DrawList& list, const Color& color);

/// Draws the outlines of closed polygons, in content coordinates, over what the list holds.
void addOutlines(DrawList& list, std::span<const std::vector<Vec2>> polygons, const Color& color);

}  // namespace engine
