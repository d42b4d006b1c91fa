/*
 * Slides built pages to the slots their model assigns, one after another. A removal first takes
 * the builders out, then builds the pages that come into view so that they can join the slide, and
 * unloads those left outside only when it is over.
 */
#include "qzkivolibrary/ui/paging/PageTransitions.hpp"

#include <algorithm>
#include <utility>

#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {

void transitionAllPagesToTargetPosition(GameObject& controller, const LineMosaic& model,
                                        const PageTransitionParams& params) {
    // A copy, so reversing it leaves the model's own order alone.
    auto builders = model.builders();
    if (params.invertedOrder) std::ranges::reverse(builders);

    double delay = 0;
    for (const auto& builder : builders) {
        const engine::NodePtr page = model.pageOf(*builder);
        const engine::Vec2 target = model.getTargetPositionForBuilder(*builder);
        if (!page || page->position() == target || params.ignoreBuilders.contains(builder.get())) continue;

        // A tween ends with its page, so its callbacks may refer to it.
        const auto withPage = [&page](const Callback<engine::Node&>& callback) {
            return [callback, &node = *page] { callback(node); };
        };
        page->toFront();
        controller.transitionTo(*page, {.x = target.x, .y = target.y},
                                {.time = params.transitionTime,
                                 .delay = delay,
                                 .transition = params.transition,
                                 .onStart = withPage(params.onStartPageTransition),
                                 .onComplete = withPage(params.onCompletePageTransition),
                                 .onCancel = withPage(params.onCancelPageTransition)});
        // Skipped pages add no delay. With 3 moving pages, a step of 50 and a time of 300, the
        // last arrives at 400 and the timer below fires at 450.
        delay += params.delayStep;
    }
    if (params.onComplete) controller.startTimer(delay + params.transitionTime, params.onComplete);
}

void removePages(GameObject& controller, LineMosaic& model, const std::vector<PageBuilderPtr>& pageBuilders,
                 PageTransitionParams params, NewPagesOrigin newPages) {
    for (const auto& builder : pageBuilders) {
        // Looked up anew each time, since a removal shifts the indices after it; a builder the
        // model does not hold is passed over.
        if (const auto index = model.getBuilderIndex(*builder)) model.removeBuilder(*index);
    }
    for (const auto& builder : model.loadVisiblePages()) {
        if (const auto page = model.pageOf(*builder)) {
            page->setPosition({newPages.x.value_or(page->x()), newPages.y.value_or(page->y())});
        }
    }
    // The callback refers to the model, which must outlive the timer that runs it.
    params.onComplete = [&model, then = std::move(params.onComplete)] {
        model.unloadInvisiblePages();
        then();
    };
    transitionAllPagesToTargetPosition(controller, model, params);
}

}  // namespace qz
