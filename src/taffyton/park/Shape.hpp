#pragma once

#include <vector>

#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {

/// A rectangle of tiles, ends included.
struct TileRange {
    int rowMin = 0;
    int rowMax = 0;
    int colMin = 0;
    int colMax = 0;

    /// The range must not be empty.
    [[nodiscard]] Tile clamp(Tile tile) const;

    friend bool operator==(const TileRange&, const TileRange&) = default;
};

/// The square that can be built on, `gridSize` tiles along each side.
[[nodiscard]] TileRange usableSquare(int gridSize);

/// The tiles that something covers, round its anchor. By default the anchor alone.
struct Shape {
    /// By row and then column; true where it covers.
    std::vector<std::vector<bool>> matrix{{true}};
    /// The cell of the matrix that lies on the anchor, counted from 0.
    Tile offset{};

    /// A full rectangle, `reach` of whose rows and columns lie before the anchor.
    [[nodiscard]] static Shape rectangle(int rows, int cols, int reach);
    /// A building's: the anchor is the middle tile, or the one just behind the middle for an even size.
    [[nodiscard]] static Shape square(int size) { return rectangle(size, size, (size - 1) / 2); }

    /// How far it reaches from the anchor.
    [[nodiscard]] TileRange space() const;
    [[nodiscard]] std::vector<Tile> tilesAt(Tile anchor) const;
    /// The anchors at which all of it lies within `area`.
    [[nodiscard]] TileRange anchorsWithin(const TileRange& area) const;
};

}  // namespace taffyton
