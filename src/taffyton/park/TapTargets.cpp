#include "taffyton/park/TapTargets.hpp"

#include <cmath>
#include <utility>

#include "engine/physics/Physics.hpp"
#include "taffyton/park/Pickable.hpp"

namespace taffyton {

void TapTargets::add(PickablePage& page) {
    physics_.addBody(page, engine::BodyType::Static, page.buildingShapes());
    // Those that have gone since are let go here, so that the pages of a long game do not pile up.
    std::erase_if(pages_, [](const std::weak_ptr<PickablePage>& each) { return each.expired(); });
    pages_.insert(engine::weakFrom(page));
}

std::shared_ptr<Pickable> TapTargets::pickAt(engine::Vec2 point) const {
    const auto rank = [point](const PickablePage& page) {
        return std::pair(page.builder().position().depth(), -std::abs(page.x() - point.x));
    };
    std::shared_ptr<PickablePage> best;
    for (const engine::NodePtr& node : physics_.queryPoint(point)) {
        if (!node) continue;
        const auto found = pages_.find(node);
        const auto page = found == pages_.end() ? nullptr : found->lock();
        if (page && page->isHitAt(point) && (!best || rank(*page) > rank(*best))) best = page;
    }
    return best ? engine::sharedFrom(best->builder()) : nullptr;
}

}  // namespace taffyton
