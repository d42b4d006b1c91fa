#pragma once

#include <cstddef>

namespace taffyton {

/// The layers of the park, from the bottom to the top.
enum class Layer {
    GrassFloor,
    TexturedBackgroundTop,
    DecorationFloor,
    BuildingFloor,
    BuildingSelectedFloor,  ///< under a selected building that cannot be dragged
    BuildingMain,
    TexturedBackgroundBottom,
    BuildingSelectionInteractionLayer,  ///< holds only the tap catcher, which hides all beneath from touches
    BuildingDragFloor,
    BuildingDrag,
    BuildingUI,
    OverBuildingUI,  ///< holds only the group of collection tokens
};

inline constexpr std::size_t kLayerCount = static_cast<std::size_t>(Layer::OverBuildingUI) + 1;

}  // namespace taffyton
