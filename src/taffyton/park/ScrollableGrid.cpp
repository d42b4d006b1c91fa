/*
 * Sets up the park's view from the screen's measurements and fits it again when they change.
 * `configFor` derives the bounds for both the constructor and `layOut`, so the two cannot drift
 * apart. Scrolling and touches go by the screen's size, building by the window's.
 */
#include "taffyton/park/ScrollableGrid.hpp"

#include "engine/Engine.hpp"

namespace taffyton {
namespace {

std::weak_ordering compareDepths(const Builder& a, const Builder& b) {
    return a.position().depth() <=> b.position().depth();
}

/// The view is the screen's; on an upright screen the park is also built behind the bars round it.
ScrollableGrid::Config configFor(const qz::UiContext& ui) {
    const auto view = engine::Box::around({}, ui.screen.size());
    return {
        .modelConfig = {.visibleBounds = engine::Box::around({}, ui.engine.display.screen().window.size()),
                        .transformationMatrix = {.a = -kHorzDiagSize / 2,
                                                 .b = kVertDiagSize / 2,
                                                 .c = kHorzDiagSize / 2,
                                                 .d = kVertDiagSize / 2},
                        .comparator = compareDepths},
        .controllerConfig = {.scrollBounds = view, .touchAreaParams = view}};
}

}  // namespace

// `configFor` gets `ui`, not `ui_`, as the base class is built before the member is set.
ScrollableGrid::ScrollableGrid(const qz::UiContext& ui) : ScrollPages(ui, configFor(ui)), ui_(ui) {
    model().grid_ = this;
    setPosition(ui.screen.center());
    for (std::size_t index = 0; index < kLayerCount; ++index) model().insertLayer(static_cast<Layer>(index));
}

void ScrollableGrid::layOut() {
    const Config config = configFor(ui_);
    setPosition(ui_.screen.center());
    model().setVisibleBounds(config.modelConfig.visibleBounds);
    // Comes after the new visible bounds, since it makes the camera step and load pages at once.
    controller().setScrollBounds(config.controllerConfig.scrollBounds,
                                 *config.controllerConfig.touchAreaParams);
    // The layer may still be empty here. The catcher's size follows the one its constructor gives
    // it, three screens each way.
    const auto& catchers = model().layer(Layer::BuildingSelectionInteractionLayer).children();
    if (!catchers.empty())
        catchers.front()->setSize({3 * ui_.screen.screenWidth, 3 * ui_.screen.screenHeight});
}

engine::Node& ScrollableGrid::tapCatcher() const {
    return *model().layer(Layer::BuildingSelectionInteractionLayer).children().at(0);
}

}  // namespace taffyton
