#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Touch.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace qz {

/// The options of a scroll view, in the widget library's terms. Sizes and places are content units.
struct ScrollViewOptions {
    /// The window, whose top-left corner is the view's position.
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    /// How far the content reaches; by default as far as what it holds.
    std::optional<double> scrollWidth{};
    std::optional<double> scrollHeight{};
    bool hideBackground = false;
    /// A picture that is white where the window shows through, centred on the window; without one the
    /// window's rectangle clips.
    std::optional<std::string> maskFile{};
    engine::Color bgColor = engine::kWhite;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    /// What a fling keeps of its speed each frame.
    double friction = 0.972;
};

/// A window onto content larger than itself, which a finger drags and flings within its edges.
class WidgetScrollView final : public engine::Group {
public:
    /// Throws for a mask file that cannot be loaded.
    WidgetScrollView(engine::Engine& engine, ScrollViewOptions options);

    /// Into the scrolled content.
    void insert(const engine::NodePtr& node) { content_->insert(node); }
    [[nodiscard]] engine::Group& content() const { return *content_; }

    /// Where the content's origin is in the window: 0 or less on each axis.
    [[nodiscard]] engine::Vec2 getContentPosition() const { return content_->position(); }
    /// Puts the content there, within the edges, and stops a fling.
    void scrollToPosition(engine::Vec2 position);
    [[nodiscard]] bool isFlinging() const { return static_cast<bool>(fling_); }

private:
    bool handleTouch(const engine::TouchEvent& event);
    void fling();
    [[nodiscard]] engine::Vec2 bounded(engine::Vec2 position) const;
    [[nodiscard]] engine::Size scrollSize() const;

    engine::Engine& engine_;
    ScrollViewOptions options_;
    engine::GroupPtr content_;
    /// The finger that holds the content.
    std::optional<engine::TouchId> finger_{};
    engine::Vec2 grabbed_{};
    engine::Vec2 velocity_{};
    double lastMoveTime_ = 0;
    engine::Handle touches_;
    engine::Handle fling_;
};

}  // namespace qz
