#pragma once

#include <compare>

namespace taffyton {

/// The diagonals of one tile on the screen, in content units.
inline constexpr double kHorzDiagSize = 44;
inline constexpr double kVertDiagSize = 26;

/// The largest park spans the rows and columns from `-kGridExtremity` to `kGridExtremity`. A smaller one
/// keeps the far corner.
inline constexpr int kGridExtremity = 13;

struct Tile {
    int row = 0;
    int col = 0;

    /// The larger is nearer the viewer.
    [[nodiscard]] constexpr int depth() const { return row + col; }

    friend constexpr auto operator<=>(const Tile&, const Tile&) = default;
};

}  // namespace taffyton
