#pragma once

#include <functional>
#include <optional>

#include "engine/base/Geometry.hpp"
#include "taffyton/park/Shape.hpp"

namespace engine {
class Random;
}

namespace taffyton {

class Isometric;

/// The anchor at which `shape` can be placed within `area` that is nearest a point of the world, going along
/// the screen's axes. Of equals, the first by row and then by column.
[[nodiscard]] std::optional<Tile> nearestFreeSpot(const Isometric& model, const Shape& shape,
                                                  const TileRange& area, engine::Vec2 point);

/// A tile of `area` that nothing covers, not even a path, and that `suits`, if one is found; else any such
/// tile. It gives up after a number of tries.
[[nodiscard]] std::optional<Tile> randomBareTile(const Isometric& model, const TileRange& area,
                                                 engine::Random& random,
                                                 const std::function<bool(Tile)>& suits = {});

}  // namespace taffyton
