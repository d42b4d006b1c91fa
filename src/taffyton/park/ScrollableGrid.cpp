#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

std::weak_ordering compareDepths(const Builder& a, const Builder& b) {
    return a.position().depth() <=> b.position().depth();
}

ScrollableGrid::Config configFor(const qz::ScreenDimensions& screen) {
    const auto view = engine::Box::around({}, screen.size());
    return {.modelConfig = {.visibleBounds = view,
                            .transformationMatrix = {.a = -kHorzDiagSize / 2,
                                                     .b = kVertDiagSize / 2,
                                                     .c = kHorzDiagSize / 2,
                                                     .d = kVertDiagSize / 2},
                            .comparator = compareDepths},
            .controllerConfig = {.scrollBounds = view}};
}

}  // namespace

ScrollableGrid::ScrollableGrid(const qz::UiContext& ui) : ScrollPages(ui, configFor(ui.screen)) {
    setPosition(ui.screen.center());
    for (std::size_t index = 0; index < kLayerCount; ++index) model().insertLayer(static_cast<Layer>(index));
}

engine::Node& ScrollableGrid::tapCatcher() const {
    return *model().layer(Layer::BuildingSelectionInteractionLayer).children().at(0);
}

}  // namespace taffyton
