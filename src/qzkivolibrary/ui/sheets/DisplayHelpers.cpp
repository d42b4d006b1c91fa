/*
 * Works out scales and positions for display objects and adjusts sprites, fixtures and buttons,
 * through free functions that keep no state of their own and do not call one another.
 */
#include "qzkivolibrary/ui/sheets/DisplayHelpers.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"

namespace qz {

double fitProportion(engine::Size area, engine::Size content) {
    return std::min(area.width / content.width, area.height / content.height);
}

// The larger ratio wins, so one side may overflow: content of 50 by 50 in an area of 200 by 100
// gives 4, where `fitProportion` gives 2. Neither side of the content may be 0.
double fillProportion(engine::Size area, engine::Size content) {
    return std::max(area.width / content.width, area.height / content.height);
}

void addSelfRemoveToSprite(engine::Sprite& sprite, engine::SpritePhase eventPhase,
                           std::function<void()> callback) {
    auto listener = [&sprite, eventPhase, callback = std::move(callback)](engine::SpritePhase phase) {
        // Runs before the phase test, so on the final event the callback still comes ahead of the
        // removal.
        if (callback) callback();
        if (phase == eventPhase) sprite.removeSelf();
    };
    sprite.onSprite.listen(std::move(listener)).detach();
}

void distributeAlongAxis(const std::vector<engine::NodePtr>& objects, const Distribution& distribution) {
    const bool horizontal = distribution.coordinate == Axis::X;
    const auto measure = [&](const engine::Node& object) {
        if (distribution.measure) return distribution.measure(object);
        return horizontal ? object.width() : object.height();
    };

    double taken = 0;
    for (const auto& object : objects) taken += measure(*object);
    const double gaps = static_cast<double>(objects.size()) - 1 + distribution.leftSpaceSizeFactor +
                        distribution.rightSpaceSizeFactor;
    // With a segment of 100, two objects of 20 and both factors 1, there are 3 gaps of 20; the
    // first object starts at -30 and the centres fall at -20 and 20. A lone object with both
    // factors 0 has no gaps and lands on 0. Objects longer than the segment get a negative gap and
    // overlap.
    const double gap = gaps > 0 ? (distribution.segmentSize - taken) / gaps : 0;

    double edge = gap * distribution.leftSpaceSizeFactor - (taken + gap * gaps) / 2;
    for (const auto& object : objects) {
        const double size = measure(*object);
        const double center = edge + size / 2;
        object->setPosition(horizontal ? engine::Vec2{center, object->y()}
                                       : engine::Vec2{object->x(), center});
        edge += size + gap;
    }
}

std::vector<engine::Fixture> setCollisionFilterForShapes(const engine::CollisionFilter& filter,
                                                         std::vector<engine::Fixture> shapes) {
    for (auto& shape : shapes) shape.filter = filter;
    return shapes;
}

void depressButton(const CoreContext& core, const std::vector<engine::NodePtr>& buttons,
                   engine::TouchPhase phase) {
    print("WARNING : QZUtil : depressButton - depressButton is deprecated, use button:loseFocus() instead");
    for (const auto& button : buttons) {
        // One screen height past the button's own far edge: a `yMax` of 300 on a screen 480 high
        // gives 780.
        const engine::Vec2 outside{0, button->contentBounds().yMax + core.screen.screenHeight};
        button->dispatchTouch({.phase = phase, .point = outside, .start = outside});
        core.engine.input.clearFocus(*button);
    }
}

}  // namespace qz
