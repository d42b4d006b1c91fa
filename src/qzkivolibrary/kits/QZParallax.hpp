#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "qzkivolibrary/kits/QZGridController.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"

namespace engine {
class Engine;
}

namespace qz {

class StyleSheet;
struct UiContext;

/// A layer's share of every movement of its parallax, on each axis.
struct VelocityFactor {
    double x = 1;
    double y = 1;

    VelocityFactor() = default;
    /// The same on both axes.
    VelocityFactor(double both) : x(both), y(both) {}
    VelocityFactor(double onX, double onY) : x(onX), y(onY) {}
};

/// The layer's group is made by the parallax; `grid.group` is ignored.
struct ParallaxLayerParams {
    GridControllerParams grid{};
    /// Where the layer's group lies inside the parallax.
    double layerXOffset = 0;
    double layerYOffset = 0;
    VelocityFactor velocityFactor{};
    /// The place, from 1 at the back, at which the layer's group goes in among those made before it.
    int zIndex = 1;
};

/// Also the style of the kind "parallax".
struct ParallaxParams {
    static constexpr std::string_view kKind = "parallax";

    /// The first, with the default `zIndex`, ends up in front.
    std::vector<ParallaxLayerParams> layers{};
    double velocity = 1;  ///< units a frame while started
    engine::Vec2 orientation{-1, 0};
};

/// A layer: an endless tiled plane over a group of its own.
struct ParallaxLayer {
    std::shared_ptr<engine::Group> group;
    std::unique_ptr<QZGridController> controller;
    VelocityFactor velocityFactor;
};

/// A backdrop of endless tiled layers that move at different speeds: a movement of the parallax moves each
/// layer on the screen by the movement times its factor, and a started parallax moves itself every frame.
class QZParallax final : public engine::Group {
public:
    /// Fills every layer for the first screen. Throws as the grid controller does for a layer it refuses.
    [[nodiscard]] static std::shared_ptr<QZParallax> create(engine::Engine& engine, QZNotification& bus,
                                                            const ScreenDimensions& screen, QZStyle& style,
                                                            ParallaxParams params);

    /// Moves the layers, each by its share; the parallax itself stays where it is.
    void move(engine::Vec2 displacement);
    /// Places the parallax there, and leaves each layer moved on the screen by its share of the change only.
    void setPosition(engine::Vec2 position) override;
    /// Empties every layer and has it load one screenful from that point of its group; the cells appear at
    /// the next movement.
    void loadPosition(engine::Vec2 point);
    /// Moves the parallax by `velocity` along `orientation` every frame, until `stop`.
    void start();
    void stop() { frames_ = {}; }
    [[nodiscard]] bool isStarted() const { return frames_.active(); }

    [[nodiscard]] const std::vector<ParallaxLayer>& layers() const { return layers_; }
    [[nodiscard]] double velocity() const { return velocity_; }
    void setVelocity(double velocity) { velocity_ = velocity; }
    [[nodiscard]] engine::Vec2 orientation() const { return orientation_; }
    void setOrientation(engine::Vec2 orientation) { orientation_ = orientation; }

    explicit QZParallax(engine::Engine& engine);

private:
    engine::Engine& engine_;
    std::vector<ParallaxLayer> layers_;
    double velocity_ = 1;
    engine::Vec2 orientation_{-1, 0};
    engine::Handle frames_;
};

struct NewParallaxParams {
    StyleRef<ParallaxParams> style = kFirstStyle;
    /// Where a style id is looked up, in place of the default stylesheet.
    const StyleSheet* styleSheet = nullptr;
};

/// A parallax from a style of the kind "parallax". The parallax works on its own copy of the style, so that
/// every parallax built from one style starts alike.
[[nodiscard]] std::shared_ptr<QZParallax> newParallax(const UiContext& ui,
                                                      const NewParallaxParams& params = {});

}  // namespace qz
