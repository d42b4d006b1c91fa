/*
 * Lays the ground as ordinary builders on the grid's model: two tiled grass floors, and two
 * landscapes, one behind the park and one in front of it. The constructor inserts all four, which
 * only registers them; their pages are made by the lambdas here when the model loads what is in
 * view. After that only the buildable floor changes: a castle upgrade or a call of `layOut` swaps
 * it for a new one and has the model refresh its pages.
 */
#include "taffyton/park/Ground.hpp"

#include <algorithm>
#include <string_view>

#include "qzkivolibrary/core/CoreContext.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/park/Landscape.hpp"
#include "taffyton/park/Pictures.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/park/TiledFloor.hpp"

namespace taffyton {
namespace {

constexpr double kWorldHalfWidth = 615;

// `worldBounds` is relative to where `anchor` lies in the world and decides when the page counts
// as in view, while `picture` is the box that the landscape is drawn in.
struct Background {
    std::string_view file;
    Layer layer;
    Tile anchor;
    engine::Box worldBounds;
    engine::Box picture;
    Landscape::Side side;
};

constexpr Background kTop{"backgroundtop2426x1753.png",
                          Layer::TexturedBackgroundTop,
                          {-9, -9},
                          {-kWorldHalfWidth, -219, kWorldHalfWidth, 610},
                          engine::Box::around({0, 7}, {1232, 454}),
                          Landscape::Side::Behind};
constexpr Background kBottom{"backgroundbottom2426x1451.png",
                             Layer::TexturedBackgroundBottom,
                             {7, 7},
                             {-kWorldHalfWidth, -634.5, kWorldHalfWidth, 194.5},
                             engine::Box::around({0, 6}, {1232, 377}),
                             Landscape::Side::InFront};

BuilderPtr newBackground(const Background& background) {
    auto builder = std::make_shared<Builder>(
        BuilderConfig{.position = background.anchor, .worldBounds = background.worldBounds});
    // The background is captured by copy, since the page may be built, dropped and built again
    // long after this function has returned.
    builder->addPage(background.layer, [background](ScrollableGrid& grid) {
        auto page = std::make_shared<engine::Group>(grid.display());
        page->add<Landscape>(parkTexture(grid.display(), background.file), background.picture,
                             background.side);
        return page;
    });
    return builder;
}

BuilderPtr newFloor(const qz::ScreenDimensions& screen, std::string_view file, int tiles, int corner,
                    bool isFiller) {
    // The floor's diagonal plus a margin, capped at the world's half width, but never less than
    // half the screen. If the diagonal part is 500, a screen 1000 wide gives max(500, 561) = 561,
    // and one 1400 wide gives 700.
    const double halfWidth =
        std::max(screen.screenWidth / 2, std::min(kWorldHalfWidth, kHorzDiagSize * tiles / 2 + 61));
    const double down = std::min(kVertDiagSize * tiles + 31, 712.0);
    auto builder = std::make_shared<Builder>(BuilderConfig{.position = {corner, corner},
                                                           .worldBounds = {-halfWidth, -114, halfWidth, down},
                                                           .isFiller = isFiller});
    builder->addPage(Layer::GrassFloor, [file, tiles](ScrollableGrid& grid) {
        return std::make_shared<TiledFloor>(grid.display(),
                                            TiledFloor::Params{.texture = parkTexture(grid.display(), file),
                                                               .amountTiles = tiles,
                                                               .tileSize = 2,
                                                               .offset = {0, tiles / 2.0}});
    });
    return builder;
}

}  // namespace

Ground::Ground(const qz::CoreContext& core, const CurrentCastle& castle, ScrollableGrid& grid)
    : GameObject(core), castle_(castle), grid_(grid) {
    Isometric& model = grid_.model();
    // Starts one tile further out than the buildable floor and keeps its 30 tiles whatever the
    // castle's size. As a filler it is left out of the world bounds.
    model.insertBuilder(
        newFloor(core.screen, "floorgrassdark.png", 30, -kGridExtremity - 1, /*isFiller=*/true));
    layBuildableFloor();
    model.insertBuilder(newBackground(kTop));
    model.insertBuilder(newBackground(kBottom));
}

void Ground::onStart() {
    listenUntilStop(kCastleUpgraded, [this] { layOut(); });
}

void Ground::layOut() {
    // The new floor has no page until the model loads it, so the load must come after the swap.
    layBuildableFloor();
    grid_.model().unloadInvisiblePages();
    grid_.model().loadVisiblePages();
}

void Ground::layBuildableFloor() {
    // There is nothing to remove on the first call, from the constructor. A floor's size and
    // bounds are fixed when its builder is made, so a change of either needs a new builder, and
    // the old one has to leave the model first.
    if (buildableGrassFloorBuilder_) grid_.model().removeBuilder(*buildableGrassFloorBuilder_);
    buildableGrassFloorBuilder_ = newFloor(core().screen, "floorgrass.png", castle_.getCurrentGridSize(),
                                           -kGridExtremity, /*isFiller=*/false);
    grid_.model().insertBuilder(buildableGrassFloorBuilder_);
}

}  // namespace taffyton
