/*
 * Gives builders that can be picked their tiles, a page for their interface and a way to centre
 * the camera on them, and lets their pages answer whether a point hits them. A page takes its
 * outline from the shapes that the tap targets hold, registers with those targets, and from then
 * on tests points against its polygons.
 */
#include "taffyton/park/Pickable.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZGeometryAndPhysics.hpp"
#include "qzkivolibrary/media/BuildingShapes.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/park/TapTargets.hpp"

namespace taffyton {
namespace {

/// By the even-odd rule.
bool isInside(engine::Vec2 point, std::span<const engine::Vec2> polygon) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const engine::Vec2 from = polygon[i];
        const engine::Vec2 to = polygon[(i + 1) % polygon.size()];
        // One strict comparison for both ends counts a corner shared by two edges once, and skips
        // level edges, so the division is never by zero. For a square from 0 to 4, the point (1,
        // 2) has only the edge at x = 4 to its right and is inside; (-1, 2) has both, which cancel
        // out.
        if ((point.y < from.y) != (point.y < to.y) &&
            point.x < (to.x - from.x) * (point.y - from.y) / (to.y - from.y) + from.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

Pickable::Pickable(const qz::CoreContext& core, TapTargets& targets, Tile position, Shape shape)
    : Builder({.position = position, .shape = std::move(shape), .occupiesTiles = true}),
      GameObject(core),
      targets_(targets) {}

void Pickable::addUiPage() {
    addPage(Layer::BuildingUI, uiGroup_.keeping([](ScrollableGrid& grid) {
        return engine::makeNode<engine::Group>(grid.display());
    }));
}

void Pickable::focusOnBuilding() {
    ScrollableGrid* grid = scrollPages();
    if (!grid) return;
    grid->controller().transitionContentTo(grid->model().getBuilderWorldPosition(*this),
                                           {.time = 800, .transition = engine::easing::outBack});
}

// The page shares ownership of its builder, so `builder_` stays valid as long as the page lives.
PickablePage::PickablePage(Pickable& builder)
    : Group(builder.core().engine.display),
      GameObject(builder.core()),
      builder_(engine::sharedFrom(builder)) {}

void PickablePage::setHitShape(std::string_view body, engine::Vec2 offset) {
    TapTargets& targets = builder_->targets_;
    buildingShapes_ = qz::QZGeometryAndPhysics::translateBody(offset.x, offset.y, targets.shapes().get(body));
    targets.add(*this);
}

bool PickablePage::isHitAt(engine::Vec2 point) const {
    return std::ranges::any_of(buildingShapes_, [&](const engine::Fixture& part) {
        // The shapes are relative to the page, so the point, given in its parent's coordinates, is
        // shifted first. This lets a page move without translating its shapes again.
        return isInside(point - position(), part.shape);
    });
}

}  // namespace taffyton
