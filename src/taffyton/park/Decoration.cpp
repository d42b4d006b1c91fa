/*
 * Gives each decoration a single page, chosen by its kind: a stone floor becomes a textured
 * diamond on the floor layer, and anything else a landmark picture on the building layer. The
 * constructor only registers the recipe; the grid calls it when the page is needed.
 */
#include "taffyton/park/Decoration.hpp"

#include <string>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/park/Pictures.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

/// The square picture laid on the diamond: each corner slides to the middle of the next side.
engine::NodePtr newPathTile(ScrollableGrid& grid) {
    using enum engine::Rect::Vertex;
    auto tile = std::make_shared<engine::Rect>(grid.display(), engine::Size{kHorzDiagSize, kVertDiagSize});
    tile->setFill(engine::TextureFill{parkTexture(grid.display(), "floortile.png")});
    // For a tile of 100 by 50, the corners go to (50, 0), (100, 25), (50, 50) and (0, 25).
    tile->setCornerOffset(TopLeft, {kHorzDiagSize / 2, 0});
    tile->setCornerOffset(TopRight, {0, kVertDiagSize / 2});
    tile->setCornerOffset(BottomRight, {-kHorzDiagSize / 2, 0});
    tile->setCornerOffset(BottomLeft, {0, -kVertDiagSize / 2});
    return tile;
}

engine::NodePtr newLandmark(ScrollableGrid& grid, const DecorationConfig& kind) {
    const auto sheet = qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, "Landmarks");
    // The middle of the covered tiles, counted from the anchor. Three rows with a reach of 1 give
    // (3 - 1) / 2 - 1 = 0, right on the anchor; two rows with a reach of 0 give 0.5.
    const engine::Vec2 middleInTiles{(kind.rows - 1) / 2.0 - kind.reach, (kind.cols - 1) / 2.0 - kind.reach};
    // The grid positions the page itself, so the offset goes on the image inside a group, where it
    // is kept.
    auto page = std::make_shared<engine::Group>(grid.display());
    page->insert(grid.ui().style.newImage(qz::ImageStyle{std::string(kind.id), sheet}))
        ->setPosition(grid.model().config().transformationMatrix.apply(middleInTiles));
    return page;
}

}  // namespace

Decoration::Decoration(const DecorationConfig& kind, Tile position)
    : Builder({.position = position,
               .shape = Shape::rectangle(kind.rows, kind.cols, kind.reach),
               .occupiesTiles = kind.occupiesTiles}) {
    if (kind.id == kStoneFloor.id) {
        addPage(Layer::DecorationFloor, newPathTile);
    } else {
        // `kind` is captured by reference and read at each build, so it has to outlive the
        // decoration.
        addPage(Layer::BuildingMain, [&kind](ScrollableGrid& grid) { return newLandmark(grid, kind); });
    }
}

}  // namespace taffyton
