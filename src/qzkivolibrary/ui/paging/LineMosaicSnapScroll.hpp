#pragma once

#include <optional>

#include "qzkivolibrary/ui/paging/MomentumScroll.hpp"

namespace qz {

/// A momentum scroll that comes to rest with an item centred on the view's origin, as a wheel does. Past
/// either end the content stretches like a rubber band. Items count from 1.
class LineMosaicSnapScroll final : public MomentumScroll {
public:
    struct Offset {
        double x = 0;
        double y = 0;
    };

    struct Config {
        double scrollSize = 0;  ///< the view's extent along the scroll axis
        double startPosition = 0;
        int focusedIndex = 1;
        /// How many items at each end cannot be focused. The two must be equal.
        int leftFocusOffset = 0;
        int rightFocusOffset = 0;
        double borderOffset = 0;  ///< room past the bounds before the rubber band begins
        Offset touchAreaOffset{};
        /// Plays the sound with which a snap begins.
        Callback<> snapSound{};
        /// Runs in each frame in which the content moves.
        Callback<LineMosaicSnapScroll&, ScrollProgress> onEnterFrame{};
    };

    LineMosaicSnapScroll(ScrollContainer& scrollPages, LineMosaic& model, Config config);

    [[nodiscard]] int getFocusedIndex() const { return focusedIndex_; }
    [[nodiscard]] bool isSnapping() const { return snappingContent_; }
    /// Where the item's centre lies in the content, along both axes.
    [[nodiscard]] engine::Vec2 getPositionOfBuilderInModel(int index) const;

    /// Snaps to the item, unless a snap is running. During a touch or an animation it only sets the focus,
    /// and the next rest picks the item under the origin.
    void focusOnItem(int index);

    void transitionAllPagesToTargetPosition(const PageTransitionParams& params);

private:
    [[nodiscard]] bool holdsVelocity() const override { return snappingContent_; }
    [[nodiscard]] bool keepsTargetWhileAnimating() const override { return true; }
    [[nodiscard]] double bound(double target) override;
    void onMoved(double position) override;
    void onRest() override { snap(); }

    void snap(std::optional<int> index = std::nullopt);
    void setSnapping(bool snapping);
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] double extentOfItems(int from, int count) const;

    Config config_;
    int focusedIndex_;
    bool snappingContent_ = false;
};

}  // namespace qz
