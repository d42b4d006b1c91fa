/*
 * Works out which tiles a shape covers and where its anchor may stand. `tilesAt` does the
 * geometry, `space` measures its result for an anchor at 0, and `anchorsWithin` shrinks an area by
 * that reach.
 */
#include "taffyton/park/Shape.hpp"

#include <algorithm>
#include <cstddef>

namespace taffyton {

Tile TileRange::clamp(Tile tile) const {
    return {std::clamp(tile.row, rowMin, rowMax), std::clamp(tile.col, colMin, colMax)};
}

TileRange usableSquare(int gridSize) {
    const int last = -kGridExtremity + gridSize - 1;
    return {-kGridExtremity, last, -kGridExtremity, last};
}

Shape Shape::rectangle(int rows, int cols, int reach) {
    const std::vector<bool> row(static_cast<std::size_t>(cols), true);
    return {std::vector(static_cast<std::size_t>(rows), row), {reach, reach}};
}

TileRange Shape::space() const {
    // Starts at 0 on all sides, so the anchor counts even where the matrix leaves it uncovered.
    TileRange reach;
    for (const Tile tile : tilesAt({})) {
        reach = {std::min(reach.rowMin, tile.row), std::max(reach.rowMax, tile.row),
                 std::min(reach.colMin, tile.col), std::max(reach.colMax, tile.col)};
    }
    return reach;
}

std::vector<Tile> Shape::tilesAt(Tile anchor) const {
    std::vector<Tile> tiles;
    int row = anchor.row - offset.row;
    for (const auto& cells : matrix) {
        int col = anchor.col - offset.col;
        for (const bool covered : cells) {
            if (covered) tiles.push_back({row, col});
            ++col;
        }
        ++row;
    }
    return tiles;
}

// A square of 4 reaches from -1 to 2, so in an area from 0 to 9 its anchor may run from 1 to 7.
// For a shape larger than the area the minimum exceeds the maximum, and `clamp` must not be used.
TileRange Shape::anchorsWithin(const TileRange& area) const {
    const TileRange reach = space();
    return {area.rowMin - reach.rowMin, area.rowMax - reach.rowMax, area.colMin - reach.colMin,
            area.colMax - reach.colMax};
}

}  // namespace taffyton
