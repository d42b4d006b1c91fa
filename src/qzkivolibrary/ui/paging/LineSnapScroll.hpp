#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "qzkivolibrary/ui/paging/DragController.hpp"
#include "qzkivolibrary/ui/paging/LineMosaic.hpp"
#include "qzkivolibrary/ui/paging/PageTransitions.hpp"

namespace qz {

/// A controller that always comes to rest with one page of a line mosaic at the view's origin. A drag turns
/// at most one page, and the view takes no drags while it snaps. Pages count from 0.
class LineSnapScroll final : public DragController {
public:
    /// How far the view has scrolled, and how far it can.
    struct Progress {
        double currentPosition = 0;
        double totalPosition = 0;
    };

    struct Config {
        double scrollSize = 0;  ///< the view's extent along the scroll axis
        int focusedIndex = 0;
        /// Plays the sound with which every snap begins.
        Callback<> snapSound{};
        /// Runs in each frame in which a drag or a snap places the content.
        Callback<LineSnapScroll&, Progress> onEnterFrame{};
    };

    LineSnapScroll(ScrollContainer& scrollPages, LineMosaic& model, Config config);

    /// The page that the view rests on or is heading for.
    [[nodiscard]] int focusedIndex() const { return focusedIndex_; }
    /// True from a drag or a change of focus until the snap has finished.
    [[nodiscard]] bool dirtyPosition() const { return dirtyPosition_; }

    /// Clamps the index. The snap follows in the first frame without a touch or another snap.
    void focusOnItem(int index);
    /// Snaps to the focused page at once.
    void snap();

    void removePages(const std::vector<PageBuilderPtr>& pageBuilders, PageTransitionParams transitionParams,
                     NewPagesOrigin newPages = {});
    void transitionAllPagesToTargetPosition(const PageTransitionParams& params);

private:
    void onStart() override;
    void onStop() override;
    void onDragMoved(engine::Vec2 toPos) override;
    void onDragEnded(engine::Vec2 travelled) override;

    void step();
    void finishSnap();
    void refreshPages();
    [[nodiscard]] int clamped(int index) const;
    [[nodiscard]] double focusPosition() const;
    [[nodiscard]] double contentPosition() const;
    void setContentPosition(double position);

    LineMosaic& model_;
    Config config_;
    Axis axis_;
    int focusedIndex_;
    std::optional<double> toPos_;  // where the next frame puts the content
    bool dirtyPosition_ = false;
    bool needsSnap_ = false;
    bool animatingContent_ = false;
    bool justSnapped_ = false;  // the view rests for a frame between two snaps
};

}  // namespace qz
