#pragma once

#include <functional>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {
class QZParticleLoader;
}

namespace taffyton {

class ScrollableGrid;

/// The invisible page that lies over the buildings and takes every touch meant for the park. It sparkles
/// under the finger, hands drags to the camera and reports the rest as taps.
class TapCatcher final : public engine::Rect, public qz::GameObject {
public:
    using OnTap = std::function<void(engine::Vec2 worldPoint)>;

    TapCatcher(const qz::CoreContext& core, qz::QZParticleLoader& particles, ScrollableGrid& grid,
               OnTap onTapped);

private:
    void onStart() override;
    void handle(const engine::TouchEvent& event);

    qz::QZParticleLoader& particles_;
    ScrollableGrid& grid_;
    OnTap onTapped_;
};

}  // namespace taffyton
