/*
 * Builds a group of one or two texts and runs a single tween over the whole of it. The label holds
 * the completion callback, and both endings, the tween's own and stop(), deliver it through the
 * same function.
 */
#include "qzkivolibrary/ui/effects/QZAnimatedLabel.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

QZAnimatedLabel::QZAnimatedLabel(const UiContext& ui, const AnimatedLabelParams& params)
    : Group(ui.engine.display), tweens_(ui.transitionImproved) {
    if (params.shadowStyle) {
        insert(ui.style.newText({.label = params.label, .style = params.shadowStyle}))
            ->setPosition(params.shadowOffset);
    }
    insert(ui.style.newText({.label = params.label, .style = params.defaultStyle}));
    setAnchorChildren(true);
    setPosition({params.x.value_or(ui.screen.centerX), params.y.value_or(ui.screen.centerY)});
}

void QZAnimatedLabel::play(Callback<> callback) {
    callback_ = std::move(callback);
    // The target is relative to the position at the call: from y 100 the label rises to 80.
    transitions_.startTransition(tweens_.to(*this, {.y = y() - 20,
                                                    .xScale = 1.2,
                                                    .yScale = 1.2,
                                                    .alpha = 0,
                                                    .time = 500,
                                                    .transition = "inQuad",
                                                    .onComplete = [this] { onCompleteAnimation(); }}));
}

void QZAnimatedLabel::stop() {
    transitions_.cancelAllTransitions();
    // The tween has no cancel handler, so the callback is run from here.
    onCompleteAnimation();
}

void QZAnimatedLabel::onCompleteAnimation() {
    // Emptied before the call, so a callback that starts play() again keeps the new one it stored.
    std::exchange(callback_, {})();
}

}  // namespace qz
