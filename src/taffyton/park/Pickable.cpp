#include "taffyton/park/Pickable.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZGeometryAndPhysics.hpp"
#include "qzkivolibrary/media/BuildingShapes.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

/// By the even-odd rule.
bool isInside(engine::Vec2 point, std::span<const engine::Vec2> polygon) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const engine::Vec2 from = polygon[i];
        const engine::Vec2 to = polygon[(i + 1) % polygon.size()];
        if ((point.y < from.y) != (point.y < to.y) &&
            point.x < (to.x - from.x) * (point.y - from.y) / (to.y - from.y) + from.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

Pickable::Pickable(const qz::CoreContext& core, const qz::BuildingShapes& shapes, Tile position, Shape shape)
    : Builder({.position = position, .shape = std::move(shape), .occupiesTiles = true}),
      GameObject(core),
      shapes_(shapes) {}

void Pickable::focusOnBuilding() {
    ScrollableGrid* grid = scrollPages();
    if (!grid) return;
    grid->controller().transitionContentTo(grid->model().getBuilderWorldPosition(*this),
                                           {.time = 800, .transition = engine::easing::outBack});
}

std::shared_ptr<PickablePage> Pickable::mainPage() const {
    auto main = page<PickablePage>(Layer::BuildingMain);
    return main ? main : page<PickablePage>(Layer::BuildingDrag);
}

PickablePage::PickablePage(Pickable& builder)
    : Group(builder.core().engine.display),
      GameObject(builder.core()),
      builder_(engine::sharedFrom(builder)) {}

void PickablePage::setHitShape(std::string_view body, engine::Vec2 offset) {
    buildingShapes_ =
        qz::QZGeometryAndPhysics::translateBody(offset.x, offset.y, builder_->shapes_.get(body));
    core().engine.physics.addBody(*this, engine::BodyType::Static, buildingShapes_);
}

bool PickablePage::isHitAt(engine::Vec2 point) const {
    return std::ranges::any_of(buildingShapes_, [&](const engine::Fixture& part) {
        return isInside(point - position(), part.shape);
    });
}

std::shared_ptr<Pickable> pickAt(engine::Physics& physics, engine::Vec2 point) {
    const auto rank = [point](const PickablePage& page) {
        return std::pair(page.builder().position().depth(), -std::abs(page.x() - point.x));
    };
    std::shared_ptr<PickablePage> best;
    for (const engine::NodePtr& node : physics.queryPoint(point)) {
        const auto page = std::dynamic_pointer_cast<PickablePage>(node);
        if (page && page->isHitAt(point) && (!best || rank(*page) > rank(*best))) best = page;
    }
    return best ? engine::sharedFrom(best->builder()) : nullptr;
}

}  // namespace taffyton
