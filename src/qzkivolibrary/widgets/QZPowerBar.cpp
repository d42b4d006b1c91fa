/*
 * Moves a marker between two end points, worked out once from the background image, and reads its
 * place back as a percentage. A run is a chain in which the end of one transition starts the next
 * step, until the swings run out or the requested final count is reached. Starting, pausing,
 * resuming and stopping report the value at that moment.
 */
#include "qzkivolibrary/widgets/QZPowerBar.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/time/QZTransitionImproved.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

double sign(double value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

engine::NodePtr newBarImage(const UiContext& ui, const ImageSource& source, std::string_view which) {
    auto image = ui.style.newImage(source);
    if (!image) fail("QZPowerBar : the {} image could not be built", which);
    return image;
}

}  // namespace

QZPowerBar::QZPowerBar(const UiContext& ui, const PowerBarParams& params)
    : Group(ui.engine.display),
      ImprovedTransitionControls(this),
      runtime_(ui.engine.runtime),
      transitions_(ui.transitionImproved),
      speed_(params.speed),
      animationTimes_(params.animationTimes) {
    if (!(params.speed > 0)) fail("QZPowerBar : the speed must be above 0, not {}", params.speed);
    const auto background = insert(newBarImage(ui, params.backgroundImage, "background"));
    const engine::Vec2 origin = background->position();
    const double halfWidth = background->contentWidth() / 2;
    const double halfHeight = background->contentHeight() / 2;
    const double alongX = sign(params.orientation.x);
    const double alongY = sign(params.orientation.y);
    // The left and top insets belong to the start end, the right and bottom ones to the far end. A
    // background 200 high at y 0, with orientation {0, 1} and no insets, gives ends at y -100 and
    // y 100.
    initial_ = {origin.x + params.markerInsetLeft - alongX * halfWidth,
                origin.y + params.markerInsetTop - alongY * halfHeight};
    final_ = {origin.x - params.markerInsetRight + alongX * halfWidth,
              origin.y - params.markerInsetBottom + alongY * halfHeight};
    marker_ = insert(newBarImage(ui, params.markerImage, "marker"));
    reset();
}

void QZPowerBar::start(std::optional<int> finalCount, std::optional<double> finalValue) {
    // The run sets out from wherever the marker stands; nothing here puts it back on its start
    // end.
    count_ = animationTimes_;
    finalCount_ = finalCount;
    finalValue_ = finalValue;
    step(true);
    report(PowerBarPhase::Start);
}

void QZPowerBar::startWithValue(double value, int legs) {
    // With 10 animation times, 3 legs give a final count of 7: three swings take the count from 10
    // to 7, and the next move goes to the value.
    start(animationTimes_ - legs, value);
}

void QZPowerBar::pause() {
    pauseAllTransitions();
    report(PowerBarPhase::Pause);
}

void QZPowerBar::resume() {
    resumeAllTransitions();
    report(PowerBarPhase::Resume);
}

void QZPowerBar::stop() {
    cancelAllTransitions();
    report(PowerBarPhase::Stop);
}

void QZPowerBar::reset() {
    marker_->setPosition(initial_);
}

void QZPowerBar::setValue(double value) {
    marker_->setPosition(getMarkerPositionForValue(value));
}

double QZPowerBar::getValue() const {
    const double span = (final_ - initial_).length();
    // Without a span there is nothing to divide by. Otherwise, with a span of 200 and 50 left to
    // the far end, the value is 75.
    if (span == 0) return 0;
    const double left = (final_ - marker_->position()).length();
    return 100 * std::min(1.0, std::abs((span - left) / span));
}

engine::Vec2 QZPowerBar::getMarkerPositionForValue(double value) const {
    return initial_ + (final_ - initial_) * (value / 100);
}

void QZPowerBar::animateMarker(engine::Vec2 to, std::function<void()> onComplete) {
    // The time follows from the distance, so the speed stays the same on short moves: 200 units at
    // 0.25 take 800 ms.
    const double time = (to - marker_->position()).length() / speed_;
    startTransition(
        transitions_.to(*marker_, {.x = to.x, .y = to.y, .time = time, .onComplete = std::move(onComplete)}));
}

void QZPowerBar::step(bool forward) {
    // Tested before the count, so that a final count of 0 still leads to the final value.
    if (finalCount_ && count_ == *finalCount_) {
        if (finalValue_) {
            animateMarker(getMarkerPositionForValue(*finalValue_), [this] { stop(); });
        } else {
            stop();
        }
    } else if (count_ > 0) {
        --count_;
        animateMarker(forward ? final_ : initial_, [this, forward] { step(!forward); });
    } else {
        stop();
    }
}

void QZPowerBar::report(PowerBarPhase phase) {
    runtime_.dispatch(kPowerBarEvent, {.target = this, .phase = phase, .value = getValue()});
}

}  // namespace qz
