#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/ScreenGeometry.hpp"
#include "engine/render/DrawModes.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Textures.hpp"

namespace engine {

/// The display list, and the pictures and fonts that its nodes are drawn with.
class Display {
public:
    Display(PixelSize pixels, ContentConfig content, const std::filesystem::path& resources, Faults& faults);

    /// Makes a node on top of the stage.
    template <class T, class... Args>
    std::shared_ptr<T> create(Args&&... args) {
        return stage_->add<T>(std::forward<Args>(args)...);
    }

    [[nodiscard]] Group& stage() const { return *stage_; }
    /// Lies above the whole stage and is touched first. For the engine's own alerts and indicators.
    [[nodiscard]] Group& overlay() const { return *overlay_; }
    /// Changes with the screen's size; `onResize` tells when.
    [[nodiscard]] const ScreenGeometry& screen() const { return screen_; }
    /// Works the content area out again for a screen of this size, sets every system-font text again at the
    /// new density, gives each picture loaded the image variant that suits it, at the same size, and tells
    /// `onResize`. A screen without area, or of the present size, changes nothing.
    void resize(PixelSize pixels);
    [[nodiscard]] Textures& textures() { return textures_; }
    [[nodiscard]] Fonts& fonts() { return fonts_; }
    [[nodiscard]] Faults& faults() const { return faults_; }
    /// The group that holds the stage and the overlay.
    [[nodiscard]] Group& root() const { return *root_; }

    /// After `screen()` has changed, for whatever is placed from the screen's edges or covers it.
    Event<void()> onResize;
    /// Once a frame, with the milliseconds that it lasts, for nodes that move by themselves.
    Event<void(double elapsedMs)> onAnimate;

    /// Fills `list` with what is on the screen now, in the draw mode. It is good until the display list next
    /// changes.
    void draw(DrawList& list) const;

    /// For developers. The hybrid mode draws the shapes that `debugShapes` answers over the scene.
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    [[nodiscard]] DrawMode drawMode() const { return drawMode_; }
    std::function<std::vector<std::vector<Vec2>>()> debugShapes{};

    /// Frees what was removed since the last call.
    void endFrame();

private:
    friend class Node;
    void keepUntilFrameEnds(NodePtr node) { removed_.push_back(std::move(node)); }

    static void retypeset(Node& node);

    ContentConfig content_;
    ScreenGeometry screen_;
    Faults& faults_;
    Textures textures_;
    Fonts fonts_;
    std::vector<NodePtr> removed_;
    GroupPtr root_;
    GroupPtr stage_;
    GroupPtr overlay_;
    DrawMode drawMode_ = DrawMode::Normal;
};

}  // namespace engine
