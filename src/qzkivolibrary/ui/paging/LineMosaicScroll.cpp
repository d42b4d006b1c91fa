/*
 * Supplies the hard limits and the progress report for a momentum scroll over a line mosaic.
 * `bound` keeps the content between the start and the end of the list, and `onMoved` passes each
 * new position to the configured callback with its sign turned round. Touch listeners for objects
 * and page transitions are wrapped, the first to halt a glide and the second to count cancels.
 */
#include "qzkivolibrary/ui/paging/LineMosaicScroll.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace qz {
namespace {

engine::Box touchAreaOf(const LineMosaicScroll::Config& config, const LineMosaic::Config& model) {
    const engine::Vec2 size = pointOn(model.scrollableCoord, config.scrollSize, model.maxLimitedSize);
    return {0, 0, size.x, size.y};
}

}  // namespace

// The base is built first and reads `config` before it is moved into `config_`.
LineMosaicScroll::LineMosaicScroll(ScrollContainer& scrollPages, LineMosaic& model, Config config)
    : MomentumScroll(scrollPages, model, touchAreaOf(config, model.config()), config.startPosition),
      config_(std::move(config)) {}

engine::Vec2 LineMosaicScroll::getPositionOfBuilderInModel(int index) const {
    // Items count from 1. An index of 0 wraps to a huge number, for which `at` throws
    // `std::out_of_range`.
    const PageBuilder& builder = *model().builders().at(static_cast<std::size_t>(index - 1));
    const engine::Vec2 centre = model().getTargetPositionForBuilder(builder);
    // Half the builder's own depth is taken off, not half the line's: a builder 20 deep on a line
    // centred at 35 begins at 25.
    return pointOn(axis(), along(axis(), centre) - along(axis(), builder.scrollSize) / 2,
                   builder.limitedCoord);
}

TouchListener LineMosaicScroll::newTouchListenerForObjects(TouchListener listener) {
    return [this, handOver = MomentumScroll::newTouchListenerForObjects(std::move(listener))](
               const engine::TouchEvent& event) {
        // Setting the position to what it already is stops the glide. The closure holds a bare
        // `this`, so it must not run after the controller is gone.
        if (event.phase == engine::TouchPhase::Began) setScrollPosition(getScrollPosition());
        return handOver(event);
    };
}

void LineMosaicScroll::transitionAllPagesToTargetPosition(CountedTransitionParams params) {
    struct Counts {
        int running = 0;
        int cancelled = 0;
    };
    // Shared, because the page tweens can call the hooks after this function has returned.
    auto counts = std::make_shared<Counts>();
    PageTransitionParams& transition = params.transition;
    transition.onStartPageTransition = [counts, then = transition.onStartPageTransition](engine::Node& page) {
        ++counts->running;
        then(page);
    };
    transition.onCompletePageTransition = [counts,
                                           then = transition.onCompletePageTransition](engine::Node& page) {
        --counts->running;
        then(page);
    };
    transition.onCancelPageTransition = [counts, then = transition.onCancelPageTransition,
                                         onCancel = params.onCancel](engine::Node& page) {
        ++counts->cancelled;
        then(page);
        // Completed tweens leave `running` but cancelled ones stay in it. If three start, one
        // completes and two are cancelled, `onCancel` runs at the second cancel.
        if (counts->cancelled == counts->running) onCancel();
    };
    qz::transitionAllPagesToTargetPosition(*this, model(), transition);
}

double LineMosaicScroll::bound(double target) {
    // A list of 500 in a view of 200 may go down to -300. For a list shorter than the view the
    // limit is 0, so the content stays put.
    const double lower = std::min(0.0, config_.scrollSize - model().totalScrollableSize());
    return std::clamp(target, lower, 0.0);
}

void LineMosaicScroll::onMoved(double position) {
    config_.onEnterFrame(*this, {.currentPosition = -position,
                                 .totalPosition = model().totalScrollableSize() - config_.scrollSize});
}

}  // namespace qz
