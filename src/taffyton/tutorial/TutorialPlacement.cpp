/*
 * Picks a better spot for a building that is still being placed, by trying every anchor that its
 * shape may take on the usable square. Each candidate shifts the building's picture on the screen
 * and sums how much of it would cover the pictures of the others. The least sum wins, and of equal
 * sums the shortest way; only then are the building and the view moved.
 */
#include "taffyton/tutorial/TutorialPlacement.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/park/Shape.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

double overlap(const engine::Box& a, const engine::Box& b) {
    // Both sides are tested, since two gaps would multiply to a positive area. Spans 0 to 10 and 6
    // to 20 share 4; spans 0 to 5 and 8 to 9 give -3, which counts as 0.
    const double width = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double height = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

void placeInView(const TutorialLookup& lookup, Building& placed) {
    auto* park = targets::parkScreen(lookup);
    const auto picture = placed.getMainGroupIfExists();
    if (park == nullptr || !picture || placed.state() != BuildingState::Build || !placed.scrollPages())
        return;
    ScrollableGrid& grid = park->scrollableGrid();
    Isometric& model = grid.model();
    const auto onScreen = [&](Tile tile) {
        return grid.content().localToContent(model.getWorldCoordinatesFromGridPosition(tile));
    };

    std::vector<engine::Box> others;
    for (Building* other : lookup.park.all()) {
        if (other == &placed) continue;
        const auto group = other->getMainGroupIfExists();
        if (const auto bounds = group ? targets::pictureBounds(*group) : std::nullopt)
            others.push_back(*bounds);
    }
    // Its picture moves with its anchor.
    const engine::Box bounds = targets::pictureBounds(*picture).value_or(picture->contentBounds());
    const Tile from = placed.position();
    const engine::Vec2 origin = onScreen(from);

    // Staying is the answer when no anchor is offered.
    Tile best = from;
    double leastOverlap = std::numeric_limits<double>::infinity();
    double nearest = 0;
    const TileRange anchors = placed.shape().anchorsWithin(usableSquare(lookup.castle.getCurrentGridSize()));
    for (int row = anchors.rowMin; row <= anchors.rowMax; ++row) {
        for (int col = anchors.colMin; col <= anchors.colMax; ++col) {
            const Tile tile{row, col};
            // Its own tile skips the check, so that staying put competes with the rest.
            if (tile != from && !model.canPlace(placed.shape(), tile, &placed)) continue;
            const engine::Vec2 by = onScreen(tile) - origin;
            const engine::Box there{bounds.xMin + by.x, bounds.yMin + by.y, bounds.xMax + by.x,
                                    bounds.yMax + by.y};
            double overlapping = 0;
            for (const engine::Box& other : others) overlapping += overlap(there, other);
            const double distance = std::hypot(by.x, by.y);
            // At distance 0 with overlap 10, then 80 with 0, then 50 with 0, the last wins.
            if (overlapping < leastOverlap || (overlapping == leastOverlap && distance < nearest)) {
                best = tile;
                leastOverlap = overlapping;
                nearest = distance;
            }
        }
    }
    if (best == from) return;
    placed.moveTo(best);
    grid.controller().transitionContentTo(model.getWorldCoordinatesFromGridPosition(best), {.time = 0});
}

}  // namespace taffyton
