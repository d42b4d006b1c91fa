#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/park/Builder.hpp"

namespace taffyton {

class CurrentCastle;

/// Lays the grass and the scenery round it. The square that can be built on grows with the castle, and it
/// alone sets the camera's limits.
class Ground final : public qz::GameObject {
public:
    Ground(const qz::CoreContext& core, const CurrentCastle& castle, ScrollableGrid& grid);

    /// The buildable floor reaches at least across the screen, so it is laid again for a wider one.
    void layOut();

private:
    void onStart() override;
    void layBuildableFloor();

    const CurrentCastle& castle_;
    ScrollableGrid& grid_;
    BuilderPtr buildableGrassFloorBuilder_;
};

}  // namespace taffyton
