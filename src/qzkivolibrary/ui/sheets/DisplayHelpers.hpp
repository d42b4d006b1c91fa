#pragma once

#include <functional>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/physics/Fixture.hpp"

namespace qz {

struct CoreContext;

/// The uniform scale that fits `content` inside `area`.
[[nodiscard]] double fitProportion(engine::Size area, engine::Size content);
/// The uniform scale that makes `content` cover `area`.
[[nodiscard]] double fillProportion(engine::Size area, engine::Size content);

/// Makes the sprite remove itself on reaching `eventPhase`. `callback` is called on each of its events.
void addSelfRemoveToSprite(engine::Sprite& sprite, engine::SpritePhase eventPhase = engine::SpritePhase::Loop,
                           std::function<void()> callback = {});

enum class Axis { X, Y };

struct Distribution {
    Axis coordinate = Axis::X;
    /// The length to fill.
    double segmentSize = 0;
    /// How much room an object takes; its width or height when empty.
    std::function<double(const engine::Node&)> measure;
    /// The gaps at the two ends, in inner gaps.
    double leftSpaceSizeFactor = 1;
    double rightSpaceSizeFactor = 1;
};

/// Spaces centre-anchored objects evenly along one axis, round 0.
void distributeAlongAxis(const std::vector<engine::NodePtr>& objects, const Distribution& distribution);

[[nodiscard]] std::vector<engine::Fixture> setCollisionFilterForShapes(const engine::CollisionFilter& filter,
                                                                       std::vector<engine::Fixture> shapes);

/// Lets go of a button, or of each button of a multi-button, by sending it a touch far outside it.
/// Deprecated in favour of the buttons' own `loseFocus`, and says so.
void depressButton(const CoreContext& core, const std::vector<engine::NodePtr>& buttons,
                   engine::TouchPhase phase = engine::TouchPhase::Moved);

}  // namespace qz
