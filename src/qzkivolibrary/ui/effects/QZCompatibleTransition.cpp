/*
 * Starts the same tween description on either kind of controls. One overload copies it field by
 * field into the engine's targets and timing, and adapts the named easing on the way; the other
 * passes the whole description to the tween maker and registers the result under the id.
 */
#include "qzkivolibrary/ui/effects/QZCompatibleTransition.hpp"

#include <utility>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/time/EasingCatalogue.hpp"

namespace qz {
namespace {

/// The catalogue's easings take their arguments in another order than the engine's.
engine::Easing engineEasing(std::string_view name) {
    // The easing is built once and kept in the lambda. A call with (250, 1000, 0, 20) is passed on
    // as (250, 0, 20, 1000).
    return [easing = NamedEasing(name)](double elapsed, double duration, double start, double change) {
        return easing(elapsed, start, change, duration);
    };
}

}  // namespace

void performTransition(TransitionControls& content, engine::Node& object,
                       const ImprovedTransitionParams& params, std::string_view id) {
    content.transitionTo(object,
                         {.x = params.x,
                          .y = params.y,
                          .xScale = params.xScale,
                          .yScale = params.yScale,
                          .rotation = params.rotation,
                          .alpha = params.alpha,
                          .width = params.width,
                          .height = params.height,
                          .maskX = params.maskX,
                          .maskY = params.maskY,
                          .maskScaleX = params.maskScaleX,
                          .maskScaleY = params.maskScaleY,
                          .maskRotation = params.maskRotation,
                          .delta = params.delta},
                         {.time = params.time,
                          .delay = params.delay,
                          .transition = engineEasing(params.transition),
                          .onStart = params.onStart,
                          .onComplete = params.onComplete,
                          .onCancel = params.onCancel},
                         id);
}

void performTransition(ImprovedTransitionControls& content, QZTransitionImproved& tweens,
                       engine::Node& object, ImprovedTransitionParams params, std::string_view id) {
    // The new tween is made first, as an argument, so it already exists when startTransition()
    // deals with the one held under `id`.
    content.startTransition(id, tweens.to(object, std::move(params)));
}

}  // namespace qz
