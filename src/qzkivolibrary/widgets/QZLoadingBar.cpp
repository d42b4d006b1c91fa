/*
 * Shows a value as a fraction on a set of fill images, which slide or scale between an empty and a
 * full state under an optional mask. The constructor works out both states of each image once;
 * setValue turns a value into a fraction, and setPercent hands that fraction to the animation
 * chosen for each image. An animation places its image at once or starts a transition, and reports
 * its arrival through a callback that counts the images still on their way.
 */
#include "qzkivolibrary/widgets/QZLoadingBar.hpp"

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

/// The pace of one image, or nothing when it has none to move at.
std::optional<double> paceOf(const QZLoadingBar& bar, const LoadingBarFill& fill) {
    // Callers divide by the pace, so a speed of 0 becomes no pace at all. A bar speed of 2 and an
    // image speed of 0.5 give a pace of 1.
    if (!fill.speed || *fill.speed == 0 || bar.speed() == 0) return std::nullopt;
    return bar.speed() * *fill.speed;
}

void moveFill(QZLoadingBar& bar, LoadingBarFill& fill, double fraction, bool animated,
              std::function<void()> done) {
    engine::Node& image = *fill.image;
    image.setAnchor(bar.fillAnchor());
    // The fraction is not limited here: between x -200 and 0, a fraction of 0.25 gives -150 and
    // one of 1.2 gives 40, past the full place.
    const engine::Vec2 target = fill.initialPosition + (fill.finalPosition - fill.initialPosition) * fraction;
    const auto pace = paceOf(bar, fill);
    // Without a pace of its own an image could never arrive; it goes there at once instead.
    if (!animated || !pace) {
        image.setPosition(target);
        if (done) done();
        return;
    }
    // The time comes from the distance left from where the image is now, not from the whole range,
    // so short and long changes run at the same pace: 50 units at a pace of 2 take 25.
    const double time = (target - image.position()).length() / *pace;
    bar.startTransition(bar.transitions().to(
        image,
        {.x = target.x, .y = target.y, .time = time, .transition = bar.transition(), .onComplete = done}));
}

void scaleFill(QZLoadingBar& bar, LoadingBarFill& fill, double fraction, bool animated,
               std::function<void()> done) {
    engine::Node& image = *fill.image;
    image.setAnchor(bar.fillAnchor());
    const engine::Vec2 target = fill.initialScale + (fill.finalScale - fill.initialScale) * fraction;
    const auto pace = paceOf(bar, fill);
    if (!animated || !pace) {
        image.setScale(target);
        if (done) done();
        return;
    }
    // The way is measured as a change in size, so that a pace means units here as it does for a
    // move. A width of 200 going from scale 0.5 to 1 covers 100, which takes 50 at a pace of 2.
    const double dx = image.width() * (target.x - image.xScale());
    const double dy = image.height() * (target.y - image.yScale());
    const double time = std::hypot(dx, dy) / *pace;
    bar.startTransition(bar.transitions().to(image, {.xScale = target.x,
                                                     .yScale = target.y,
                                                     .time = time,
                                                     .transition = bar.transition(),
                                                     .onComplete = done}));
}

}  // namespace

QZLoadingBar::QZLoadingBar(const UiContext& ui, LoadingBarParams params)
    : Group(ui.engine.display),
      ImprovedTransitionControls(this),
      animations{{kLoadingBarAnimationMove, LoadingBarAnimationFunction(moveFill)},
                 {kLoadingBarAnimationScale, LoadingBarAnimationFunction(scaleFill)}},
      transitions_(ui.transitionImproved),
      params_(std::move(params)) {
    if (params_.backgroundImage) insert(ui.style.newImage(params_.backgroundImage))->setPosition({});
    fillGroup_ = add<engine::Group>();
    // The images get a group of their own inside the masked one, so that the fill offset shifts
    // them without shifting the mask.
    const auto images = fillGroup_->add<engine::Group>();
    for (const auto& entry : params_.fillImages) {
        auto image = ui.style.newImage(entry.image);
        if (!image) fail("QZLoadingBar : every fill image needs its image");
        image->setAnchor(params_.fillAnchor);
        image->setPosition({});
        images->insert(image);

        // The size is read once, here, and fixes the ends of the travel; resizing the image later
        // does not move them.
        const double width = image->contentWidth();
        const double height = image->contentHeight();
        const double maxXScale = entry.maxXScale.value_or(params_.maxXScale);
        const double minXScale = entry.minXScale.value_or(params_.minXScale);
        const double maxYScale = entry.maxYScale.value_or(params_.maxYScale);
        const double minYScale = entry.minYScale.value_or(params_.minYScale);
        // Both scales start at the maximum, so an axis whose orientation is 0 keeps its full scale
        // at any fraction. On such an axis a move covers just the insets, from minus the left or
        // top one to the right or bottom one.
        LoadingBarFill fill{.image = image,
                            .speed = entry.speed,
                            .initialPosition = {-entry.fillInsetLeft.value_or(params_.fillInsetLeft),
                                                -entry.fillInsetTop.value_or(params_.fillInsetTop)},
                            .finalPosition = {entry.fillInsetRight.value_or(params_.fillInsetRight),
                                              entry.fillInsetBottom.value_or(params_.fillInsetBottom)},
                            .initialScale = {maxXScale, maxYScale},
                            .finalScale = {maxXScale, maxYScale}};
        // The empty place lies one image size back against the orientation. With a width of 200, a
        // left inset of 5 and a positive x, the image starts at -205 and is full at the right
        // inset.
        if (params_.orientation.x > 0) {
            fill.initialPosition.x -= width;
            fill.initialScale.x = minXScale;
        } else if (params_.orientation.x < 0) {
            fill.initialPosition.x += width;
            fill.finalScale.x = minXScale;
        }
        if (params_.orientation.y > 0) {
            fill.initialPosition.y -= height;
            fill.initialScale.y = minYScale;
        } else if (params_.orientation.y < 0) {
            fill.initialPosition.y += height;
            fill.finalScale.y = minYScale;
        }
        // The two vectors run in parallel: setPercent reads both by the same index, so they must
        // grow together.
        fills_.push_back(std::move(fill));
        fillAnimations_.push_back(entry.animation.value_or(params_.animation));
    }
    if (!params_.mask.empty()) {
        auto texture = ui.engine.display.textures().load(params_.mask);
        if (!texture) fail("QZLoadingBar : the mask {} could not be loaded", params_.mask);
        const auto& mask = params_.maskProperties;
        fillGroup_->setMask({.texture = std::move(texture),
                             .position = {mask.maskX, mask.maskY},
                             .scale = {mask.maskScaleX, mask.maskScaleY},
                             .rotation = mask.maskRotation});
    }
    fillGroup_->setAnchor({0.5, 0.5});
    images->setPosition({params_.fillOffsetX, params_.fillOffsetY});
    if (params_.foregroundImage) insert(ui.style.newImage(params_.foregroundImage))->setPosition({});
    setPosition({params_.x.value_or(ui.screen.centerX), params_.y.value_or(ui.screen.screenTop)});
    // This comes last because it needs the fills, their animations and the built-in kinds. A
    // custom animation function is therefore called before the constructor returns, and a kind
    // added to the map afterwards is not yet found by this first call.
    setValue(params_.initialValue);
}

void QZLoadingBar::setValue(double value, bool animated, std::function<void()> onComplete) {
    // An empty range would divide by zero. The fill jumps to empty even when an animated change
    // was asked for, and completion is reported at once.
    if (params_.maxValue == params_.minValue) {
        value_ = 0;
        setPercent(0);
        if (onComplete) onComplete();
        return;
    }
    // The value is kept as given; just the fraction has a lower limit. From 0 to 100, 25 gives
    // 0.25, -10 gives 0 and 120 gives 1.2. With the ends swapped, 25 gives 0.75.
    value_ = value;
    // Below the minimum the bar is empty, whichever way its range runs.
    const double fraction = std::max(0.0, (value - params_.minValue) / (params_.maxValue - params_.minValue));
    setPercent(fraction, animated, std::move(onComplete));
}

void QZLoadingBar::setPercent(double fraction, bool animated, std::function<void()> onComplete) {
    percent_ = fraction;
    // Without images nobody would call back, so completion is reported here.
    if (fills_.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // Each animation receives its own copy of the callback, so the count sits behind a shared
    // pointer to stay common to them all. It also has to outlive this call, as transitions finish
    // later.
    auto left = std::make_shared<std::size_t>(fills_.size());
    const auto done = [left, onComplete = std::move(onComplete)] {
        // An extra call after the last arrival is ignored; the unsigned count would otherwise wrap
        // around and completion could be reported again.
        if (*left == 0) return;
        --*left;
        if (*left == 0 && onComplete) onComplete();
    };
    for (std::size_t index = 0; index < fills_.size(); ++index) {
        const LoadingBarAnimation& animation = fillAnimations_[index];
        const LoadingBarAnimationFunction* kind = std::get_if<LoadingBarAnimationFunction>(&animation);
        // Names are looked up at every change, so replacing an entry of the map takes effect from
        // the next one.
        if (const auto* name = std::get_if<std::string>(&animation)) {
            const auto found = animations.find(*name);
            kind = found == animations.end() ? nullptr : &found->second;
        }
        if (kind != nullptr && *kind) {
            (*kind)(*this, fills_[index], fraction, animated, done);
        } else {
            // An unknown name or an empty function still counts as arrived, or the count would
            // never reach 0 and onComplete would not run.
            done();
        }
    }
}

}  // namespace qz
