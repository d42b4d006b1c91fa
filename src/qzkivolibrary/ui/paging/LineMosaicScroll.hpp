#pragma once

#include "qzkivolibrary/ui/paging/MomentumScroll.hpp"

namespace qz {

/// A plain flick list over a line mosaic: the content glides on after a flick and stops hard at either end of
/// the list. It has no focus. Items count from 1.
class LineMosaicScroll final : public MomentumScroll {
public:
    struct Config {
        double scrollSize = 0;  ///< the view's extent along the scroll axis
        double startPosition = 0;
        /// Runs in each frame in which the content moves.
        Callback<LineMosaicScroll&, ScrollProgress> onEnterFrame{};
    };

    /// Page transitions that also say when the last of them has been cancelled.
    struct CountedTransitionParams {
        PageTransitionParams transition{};
        /// Runs after a cancel, when as many page tweens have been cancelled as have started.
        Callback<> onCancel{};
    };

    LineMosaicScroll(ScrollContainer& scrollPages, LineMosaic& model, Config config);

    /// Where the item's leading edge lies in the content: the middle of its slot across the scroll axis.
    [[nodiscard]] engine::Vec2 getPositionOfBuilderInModel(int index) const;

    /// As the base's, but a touch that begins on the object first stops the momentum.
    [[nodiscard]] TouchListener newTouchListenerForObjects(TouchListener listener = {});

    void transitionAllPagesToTargetPosition(CountedTransitionParams params);

private:
    [[nodiscard]] bool keepsTargetWhileAnimating() const override { return false; }
    [[nodiscard]] double bound(double target) override;
    void onMoved(double position) override;

    Config config_;
};

}  // namespace qz
