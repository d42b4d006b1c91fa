#pragma once

#include <optional>

#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/ui/paging/DragController.hpp"

namespace taffyton {

class Isometric;

/// The park's camera. It moves the world under the finger, keeps the view within the model's world bounds,
/// and has the model build what comes into view. Objects on the map hand it their drags through
/// `newTouchListenerForObjects` and `newTouchListenerForButtons`.
class Scroll2D final : public qz::DragController {
public:
    struct Config {
        /// What must stay within the world bounds, round the centre of the view.
        engine::Box scrollBounds{};
        /// A world point to begin at.
        std::optional<engine::Vec2> startPosition{};
        /// Where drags are taken; the model's visible bounds by default.
        std::optional<engine::Box> touchAreaParams{};
    };

    Scroll2D(qz::ScrollContainer& scrollPages, Isometric& model, Config config);

    /// Brings `point` of the world as near the centre as the bounds allow, in place of any move under way,
    /// and takes no drags meanwhile. With no time and no delay the view jumps within the call; the callbacks
    /// never run there.
    void transitionContentTo(engine::Vec2 point, engine::TweenParams params);

    /// The world point at the centre of the view.
    [[nodiscard]] engine::Vec2 viewCenter() const { return -content().position(); }

    /// For a view that has changed size: drags are taken over `touchArea`, and the view, kept where it is
    /// as far as the new bounds allow, builds what has come into sight.
    void setScrollBounds(const engine::Box& bounds, const engine::Box& touchArea);

    /// While this is set, drags do not move the view.
    void setScrollLock(bool locked) { scrollLock_ = locked; }
    [[nodiscard]] bool scrollLock() const { return scrollLock_; }

private:
    void onStart() override;
    void onStop() override;
    void onDragMoved(engine::Vec2 toPos) override;
    void onDragEnded(engine::Vec2 travelled) override;
    void step();
    void cleanUp();

    Isometric& model_;
    Config config_;
    engine::Vec2 toPos_;  // where the content would be without its limits
    bool needsCleanup_ = false;
    bool scrollLock_ = false;
};

}  // namespace taffyton
