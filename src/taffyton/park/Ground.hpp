#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/park/Builder.hpp"

namespace taffyton {

struct GameContext;

/// Lays the grass and the scenery round it. The square that can be built on grows with the castle, and it
/// alone sets the camera's limits.
class Ground final : public qz::GameObject {
public:
    Ground(const GameContext& game, ScrollableGrid& grid);

    /// The buildable floor reaches at least across the screen, so it is laid again for a wider one.
    void layOut();

private:
    void onStart() override;
    void layBuildableFloor();

    const GameContext& game_;
    ScrollableGrid& grid_;
    BuilderPtr buildableGrassFloorBuilder_;
};

}  // namespace taffyton
