#pragma once

#include <optional>
#include <vector>

#include "engine/time/Easing.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/ui/paging/DragController.hpp"
#include "qzkivolibrary/ui/paging/LineMosaic.hpp"
#include "qzkivolibrary/ui/paging/PageTransitions.hpp"

namespace qz {

/// How far a scroll view has scrolled, and how far it can.
struct ScrollProgress {
    double currentPosition = 0;
    double totalPosition = 0;
};

/// A content animation of a momentum scroll.
struct ContentMove {
    double pos = 0;              ///< a content position
    std::optional<double> time;  ///< ms; without one, `speed` ms a unit within `minTime` and `maxTime`
    double minTime = 200;
    double maxTime = 800;
    double speed = 0.5;
    engine::Easing transition{};  ///< linear when empty
    double delay = 0;
    Callback<> onComplete{};
    Callback<> onCancel{};
};

/// The common ground of the controllers that let a line mosaic glide on after a flick. The finger moves the
/// content directly; once it lifts, the content keeps its last frame's velocity and slows down frame by
/// frame. One per-frame step alone places the content; a drag or an animation only sets where it should go.
class MomentumScroll : public DragController {
public:
    /// The negated content position.
    [[nodiscard]] double getScrollPosition() const;
    /// Puts the content there on this frame, and stops its momentum. On a stopped controller it waits for the
    /// next start.
    void setScrollPosition(double pos);
    void moveToPosition(ContentMove move);

    [[nodiscard]] double velocity() const { return vel_; }
    [[nodiscard]] bool isAnimatingContent() const { return animatingContent_; }

    void removePages(const std::vector<PageBuilderPtr>& pageBuilders, PageTransitionParams transitionParams,
                     NewPagesOrigin newPages = {});

protected:
    MomentumScroll(ScrollContainer& scrollPages, LineMosaic& model, const engine::Box& touchArea,
                   double startPosition);

    [[nodiscard]] LineMosaic& model() const { return model_; }
    [[nodiscard]] Axis axis() const { return axis_; }
    [[nodiscard]] double contentPosition() const;

    /// Whether the step leaves the velocity alone this frame.
    [[nodiscard]] virtual bool holdsVelocity() const { return false; }
    /// Whether a content animation's target outlives the frame that applies it.
    [[nodiscard]] virtual bool keepsTargetWhileAnimating() const = 0;
    /// Brings a target within the controller's bounds; it may stop the momentum.
    [[nodiscard]] virtual double bound(double target) = 0;
    virtual void onMoved(double position) = 0;
    /// The target equals the content and the velocity is 0.
    virtual void onRest() {}

    void onStart() override;
    void onStop() override;
    void onDragBegan() override;
    void onDragMoved(engine::Vec2 toPos) override;
    void onDragEnded(engine::Vec2 travelled) override;

    double vel_ = 0;

private:
    void step();

    LineMosaic& model_;
    Axis axis_;
    double startPosition_;
    double oldPos_;
    std::optional<double> toPos_;
    bool animatingContent_ = false;
    bool firstUpdate_ = false;
};

}  // namespace qz
