/*
 * Finds places on the grid in two ways: by trying every anchor for the one nearest a point, or by
 * drawing random tiles. Both only read the model and reserve nothing, so the answer holds until
 * the builders on it change.
 */
#include "taffyton/park/FreeSpots.hpp"

#include <cmath>
#include <limits>

#include "engine/base/Random.hpp"
#include "taffyton/park/Isometric.hpp"

namespace taffyton {

std::optional<Tile> nearestFreeSpot(const Isometric& model, const Shape& shape, const TileRange& area,
                                    engine::Vec2 point) {
    const TileRange anchors = shape.anchorsWithin(area);
    std::optional<Tile> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int row = anchors.rowMin; row <= anchors.rowMax; ++row) {
        for (int col = anchors.colMin; col <= anchors.colMax; ++col) {
            const engine::Vec2 away = model.getWorldCoordinatesFromGridPosition({row, col}) - point;
            // Sums the two axes instead of taking the straight line: an offset of (3, -4) counts
            // as 7, not 5.
            const double distance = std::abs(away.x) + std::abs(away.y);
            // On a tie the first anchor in row, then column order stays. `canPlace` is asked only
            // for anchors that would improve the result.
            if (distance < bestDistance && model.canPlace(shape, {row, col})) {
                best = {row, col};
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::optional<Tile> randomBareTile(const Isometric& model, const TileRange& area, engine::Random& random,
                                   const std::function<bool(Tile)>& suits) {
    constexpr int kTries = 50;
    std::optional<Tile> bare;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const Tile tile{random.integer(area.rowMin, area.rowMax), random.integer(area.colMin, area.colMax)};
        if (!model.buildersOn(tile).empty()) continue;
        if (!suits || suits(tile)) return tile;
        // Remembers the first bare tile that `suits` refused, as a fallback. A caller may
        // therefore get a tile that does not suit, and an empty result means only that 50 draws
        // met no bare one.
        if (!bare) bare = tile;
    }
    return bare;
}

}  // namespace taffyton
