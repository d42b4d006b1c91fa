/*
 * Builds a stack of tiled layers and moves each by its own fraction of a common displacement.
 * Every layer pairs a group, which carries the offset, with a grid controller, which is updated
 * after each shift of that group so that its cells follow. Movement comes from move, called
 * directly or by the frame listener that start installs, or from placing the whole parallax.
 */
#include "qzkivolibrary/kits/QZParallax.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

QZParallax::QZParallax(engine::Engine& engine) : Group(engine.display), engine_(engine) {}

std::shared_ptr<QZParallax> QZParallax::create(engine::Engine& engine, QZNotification& bus,
                                               const ScreenDimensions& screen, QZStyle& style,
                                               ParallaxParams params) {
    auto parallax = std::make_shared<QZParallax>(engine);
    for (ParallaxLayerParams& layer : params.layers) {
        auto group = engine::makeNode<engine::Group>(engine.display);
        // Clamped while still signed, since a negative int cast to size_t would become a huge
        // index: zIndex 3 gives 2, while 1, 0 and -4 give 0.
        parallax->insert(static_cast<std::size_t>(std::max(layer.zIndex - 1, 0)), *group);
        layer.grid.group = group;
        // The controller fills its first screenful with the group at the parallax's origin.
        auto controller = QZGridController::create(bus, screen, style, engine.random, std::move(layer.grid));
        group->setPosition({layer.layerXOffset, layer.layerYOffset});
        controller->update();
        parallax->layers_.push_back({std::move(group), std::move(controller), layer.velocityFactor});
    }
    parallax->velocity_ = params.velocity;
    parallax->orientation_ = params.orientation;
    return parallax;
}

void QZParallax::move(engine::Vec2 displacement) {
    for (const ParallaxLayer& layer : layers_) {
        layer.group->translate(
            {displacement.x * layer.velocityFactor.x, displacement.y * layer.velocityFactor.y});
        layer.controller->update();
    }
}

void QZParallax::setPosition(engine::Vec2 position) {
    // Read before the group is placed, or the difference would be zero. For a change of 100 and a
    // factor of 0.25 the layer is taken back by 75 and so moves 25 on the screen.
    const engine::Vec2 change = position - this->position();
    Group::setPosition(position);
    for (const ParallaxLayer& layer : layers_) {
        // The whole change moved the layer on the screen; take back all but its share.
        layer.group->translate({-(change.x - change.x * layer.velocityFactor.x),
                                -(change.y - change.y * layer.velocityFactor.y)});
        layer.controller->update();
    }
}

void QZParallax::loadPosition(engine::Vec2 point) {
    for (const ParallaxLayer& layer : layers_) {
        layer.controller->finish();
        layer.controller->loadCoordinate(point);
    }
}

void QZParallax::start() {
    // Velocity and orientation are read anew each frame, so their setters take effect while
    // started. The orientation is not normalised: {3, 4} at velocity 1 moves 5 units a frame.
    frames_ = engine_.onEnterFrame.listen([this](double /*time*/) {
        move({velocity_ * orientation_.x, velocity_ * orientation_.y});
    });
}

std::shared_ptr<QZParallax> newParallax(const UiContext& ui, const NewParallaxParams& params) {
    return QZParallax::create(ui.engine, ui.bus, ui.screen, ui.style,
                              ui.style.getStyle(params.style, params.styleSheet, "newParallax"));
}

}  // namespace qz
