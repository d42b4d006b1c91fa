/*
 * Draws a value as one or more images that fill up in turn, each standing for barValue, and pairs
 * such a bar with a counting label. setValue turns the value into a list of steps, one for each
 * segment; run carries them out in order, and show applies a step to the image or the mask, or
 * leaves it to the caller's function. An animated step gets the rest of the list as its
 * completion, so the chain goes on only when that is called. The mask sits on fillGroup_ and thus
 * covers all the fills together.
 */
#include "qzkivolibrary/widgets/QZLifeBar.hpp"

#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Printf.hpp"
#include "qzkivolibrary/time/QZTransitionImproved.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/text/CountingText.hpp"

namespace qz {
namespace {

/// The time of a move or a turn when the bar has no speed.
constexpr double kStillTime = 200;
/// A scale of 0 would lose the image's direction.
constexpr double kLeastScale = 0.00001;

// An orientation of 0 gives 0, so the empty position is not shifted along that axis.
double sign(double value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

/// The text as it stands inside a printf format.
std::string escaped(std::string_view text) {
    std::string format;
    for (const char character : text)
        format += character == '%' ? std::string("%%") : std::string(1, character);
    return format;
}

/// The label counts this much faster than the fill moves.
constexpr double kLabelPace = 1.5;

}  // namespace

std::string_view nameOf(LifeBarAnimationKind kind) {
    switch (kind) {
        case LifeBarAnimationKind::Move: return "kLifeBarAnimationMove";
        case LifeBarAnimationKind::MoveMask: return "kLifeBarAnimationMoveMask";
        case LifeBarAnimationKind::ScaleFill: return "kLifeBarAnimationScaleFill";
        case LifeBarAnimationKind::ScaleMask: return "kLifeBarAnimationScaleMask";
        case LifeBarAnimationKind::Rotate: return "kLifeBarAnimationRotate";
    }
    return {};
}

QZLifeBar::QZLifeBar(const UiContext& ui, LifeBarParams params)
    : Group(ui.engine.display),
      ImprovedTransitionControls(this),
      transitions_(ui.transitionImproved),
      params_(std::move(params)) {
    // setValue counts on a first segment, and the size below is read from the last image.
    if (params_.fillImages.empty()) fail("QZLifeBar : a bar needs at least one fill image");
    const auto* kind = std::get_if<LifeBarAnimationKind>(&params_.animation);
    const bool scales = kind != nullptr && (*kind == LifeBarAnimationKind::ScaleFill ||
                                            *kind == LifeBarAnimationKind::ScaleMask);
    // For these two kinds show divides by the speed, with no fallback to kStillTime. The negated
    // test refuses NaN as well.
    if (scales && !(params_.speed > 0)) fail("QZLifeBar : {} needs a speed above 0", nameOf(*kind));
    const bool masks = kind != nullptr &&
                       (*kind == LifeBarAnimationKind::MoveMask || *kind == LifeBarAnimationKind::ScaleMask);
    // For these kinds show reads the group's mask without asking whether there is one.
    if (masks && params_.mask.empty()) fail("QZLifeBar : {} needs a mask", nameOf(*kind));

    if (params_.backgroundImage) insert(ui.style.newImage(params_.backgroundImage))->setPosition({});
    fillGroup_ = engine::makeNode<engine::Group>(display());
    for (const auto& source : params_.fillImages) {
        auto image = ui.style.newImage(source);
        if (!image) fail("QZLifeBar : a fill image could not be built");
        image->setAnchor(params_.fillAnchor);
        image->setScale(params_.fillScale);
        image->setPosition({});
        fills_.push_back(fillGroup_->insert(std::move(image)));
    }
    fillSize_ = {fills_.back()->contentWidth(), fills_.back()->contentHeight()};
    if (!params_.mask.empty()) {
        auto texture = ui.engine.display.textures().load(params_.mask);
        if (!texture) fail("QZLifeBar : the mask {} could not be loaded", params_.mask);
        fillGroup_->setMask({.texture = std::move(texture), .scale = params_.maskScale});
    }
    fillGroup_->setAnchor({0.5, 0.5});
    fillGroup_->setPosition(params_.fillOffset);
    insert(*fillGroup_);
    if (params_.foregroundImage) insert(ui.style.newImage(params_.foregroundImage))->setPosition({});

    // At fraction 0 the fill lies its whole size back against the orientation, and at fraction 1
    // it rests at the far insets. For an orientation.x of 1, a width of 100 and insets of 5, x
    // runs from 5 - 100 = -95 to -5, and half full is -50.
    initial_ = {params_.fillInset.left - sign(params_.orientation.x) * fillSize_.x,
                params_.fillInset.top - sign(params_.orientation.y) * fillSize_.y};
    final_ = {-params_.fillInset.right, -params_.fillInset.bottom};
    setPosition({params_.x, params_.y});
    setValue(params_.initialValue);
}

void QZLifeBar::setValue(double value, bool animated, std::function<void()> onComplete) {
    // An earlier chain must not go on beside the new one, as both would work on the same images.
    cancelAllTransitions();
    const double previous = value_;
    const std::size_t count = fills_.size();
    std::size_t top = 1;
    double fraction = 0;
    if (value > 0 && params_.barValue > 0) {
        // With a barValue of 100, 250 gives 3 segments and a fraction of (250 - 200) / 100 = 0.5.
        // An exact 200 gives 2 segments and a fraction of 1, not a third segment at 0. A value of
        // 0 or less skips this and leaves the first segment empty.
        const double segments = std::ceil(value / params_.barValue);
        fraction = (value - (segments - 1) * params_.barValue) / params_.barValue;
        // Compared as a double before the cast. A value beyond all the images shows them full,
        // while value_ still keeps it uncut.
        if (segments > static_cast<double>(count)) {
            top = count;
            fraction = 1;
        } else {
            top = static_cast<std::size_t>(segments);
        }
    }
    value_ = value;

    // The segments, from 0: those above the top one empty and those below full, in the order of the way
    // the value goes; the top one last.
    std::vector<Step> steps;
    // Rising from 50 to 250 with three images of 100, segments 0 and 1 run to full and then
    // segment 2 to 0.5. Falling back to 50, segments 2 and 1 run empty before segment 0 goes to
    // 0.5. An unchanged value takes the second branch.
    if (previous < value) {
        // The test reads segment before the decrement, so the loop visits count - 1 down to top.
        for (std::size_t segment = count; segment-- > top;) steps.push_back({segment, 0, false});
        for (std::size_t segment = 0; segment + 1 < top; ++segment) steps.push_back({segment, 1, animated});
    } else {
        for (std::size_t segment = 0; segment + 1 < top; ++segment) steps.push_back({segment, 1, false});
        for (std::size_t segment = count; segment-- > top;) steps.push_back({segment, 0, animated});
    }
    steps.push_back({top - 1, fraction, animated});
    run(std::move(steps), 0, std::move(onComplete));
}

void QZLifeBar::run(std::vector<Step> steps, std::size_t next, std::function<void()> onComplete) {
    // Steps at once run in a row; an animated one goes on from its end.
    while (next < steps.size() && !steps[next].animated) {
        show(steps[next].segment, steps[next].fraction, false, {});
        ++next;
    }
    if (next == steps.size()) {
        if (onComplete) onComplete();
        return;
    }
    // A copy, because the steps move into the closure within the same call, and the order in which
    // arguments are evaluated is not fixed.
    const Step step = steps[next];
    show(step.segment, step.fraction, true,
         [this, steps = std::move(steps), next, onComplete = std::move(onComplete)]() mutable {
             run(std::move(steps), next + 1, std::move(onComplete));
         });
}

void QZLifeBar::show(std::size_t segment, double fraction, bool animated, std::function<void()> done) {
    // The caller's function does the whole step. For a step at once its `done` is empty; for an
    // animated one it has to call `done`, or the remaining steps and onComplete do not run.
    if (const auto* own = std::get_if<LifeBarAnimationFunction>(&params_.animation)) {
        (*own)(*this, segment, fraction, animated, std::move(done));
        return;
    }
    engine::Node& image = *fills_[segment];
    const engine::Vec2 place = initial_ + (final_ - initial_) * fraction;
    // Only an axis that the orientation uses shrinks. At fraction 0.25 with orientation (1, 0), a
    // full scale of (2, 2) becomes (0.5, 2).
    const auto scaleTo = [&](engine::Vec2 full) {
        engine::Vec2 scale{(std::abs(params_.orientation.x) >= 0.01 ? fraction : 1) * full.x,
                           (std::abs(params_.orientation.y) >= 0.01 ? fraction : 1) * full.y};
        if (scale.x == 0) scale.x = kLeastScale;
        if (scale.y == 0) scale.y = kLeastScale;
        return scale;
    };
    const double speed = params_.speed;
    const auto timeFor = [&](double distance) { return speed > 0 ? distance / speed : kStillTime; };

    switch (std::get<LifeBarAnimationKind>(params_.animation)) {
        case LifeBarAnimationKind::Move: {
            image.setAnchor(params_.fillAnchor);
            if (!animated) {
                image.setPosition(place);
                break;
            }
            animate(image, {.x = place.x, .y = place.y}, timeFor((place - image.position()).length()),
                    std::move(done));
            return;
        }
        case LifeBarAnimationKind::MoveMask: {
            // The mask belongs to the group, so segment plays no part here. It is changed in a
            // copy and set again as a whole.
            engine::Mask mask = *fillGroup_->mask();
            if (!animated) {
                mask.position = place;
                fillGroup_->setMask(mask);
                break;
            }
            animate(*fillGroup_, {.maskX = place.x, .maskY = place.y},
                    timeFor((place - mask.position).length()), std::move(done));
            return;
        }
        case LifeBarAnimationKind::ScaleFill:
        case LifeBarAnimationKind::ScaleMask: {
            const bool onMask =
                std::get<LifeBarAnimationKind>(params_.animation) == LifeBarAnimationKind::ScaleMask;
            const engine::Vec2 target = scaleTo(onMask ? params_.maskScale : params_.fillScale);
            const engine::Vec2 current = onMask ? fillGroup_->mask()->scale : image.scale();
            if (!animated) {
                if (onMask) {
                    engine::Mask mask = *fillGroup_->mask();
                    mask.scale = target;
                    fillGroup_->setMask(mask);
                } else {
                    image.setScale(target);
                }
                break;
            }
            const double time = (target - current).length() / speed;
            if (onMask) {
                animate(*fillGroup_, {.maskScaleX = target.x, .maskScaleY = target.y}, time, std::move(done));
            } else {
                animate(image, {.xScale = target.x, .yScale = target.y}, time, std::move(done));
            }
            return;
        }
        case LifeBarAnimationKind::Rotate: {
            image.setAnchor(params_.fillAnchor);
            // From 0 to 180, a fraction of 0.25 gives 45. The speed counts in units of the angle
            // here.
            const double angle =
                params_.initialAngle + fraction * (params_.finalAngle - params_.initialAngle);
            if (!animated) {
                image.setRotation(angle);
                break;
            }
            animate(image, {.rotation = angle}, timeFor(std::abs(angle - image.rotation())), std::move(done));
            return;
        }
    }
    // Reached by the steps at once; the animated ones have returned and left `done` to their
    // transition.
    if (done) done();
}

void QZLifeBar::animate(engine::Node& target, const ImprovedTransitionParams& values, double time,
                        std::function<void()> done) {
    ImprovedTransitionParams params = values;
    params.time = time;
    params.transition = params_.transition;
    params.onComplete = std::move(done);
    startTransition(transitions_.to(target, std::move(params)));
}

QZLabeledLifeBar::QZLabeledLifeBar(const UiContext& ui, LabeledLifeBarParams params)
    : Group(ui.engine.display) {
    const engine::Vec2 place{params.bar.x, params.bar.y};
    params.bar.x = 0;
    params.bar.y = 0;
    params.bar.totalValue = params.totalValue;
    const double initialValue = params.bar.initialValue;
    // Held back until the label exists, so that setValue below brings bar and label to it
    // together.
    params.bar.initialValue = 0;
    bar_ = insert(std::make_shared<QZLifeBar>(ui, std::move(params.bar)));

    const std::string total = formatPrintf(params.totalLabelFormat, params.totalValue);
    // The format is filled twice. A labelFormat of "%s / %s" with a value format of "%d" and a
    // total of "100" becomes "%d / 100", into which the label puts its value. The total is escaped
    // because a percent sign in it would otherwise be read as a placeholder the second time.
    const std::vector<PrintfArgument> parts{params.valueLabelFormat, escaped(total)};
    const std::string format = formatPrintf(params.labelFormat, parts);
    label_ = insert(ui.style.newUpdatableText({.style = params.labelStyle,
                                               .x = params.labelOffset.x,
                                               .y = params.labelOffset.y,
                                               .anchorX = params.labelAnchor.x,
                                               .anchorY = params.labelAnchor.y},
                                              {.value = 0, .stringFormat = format}));
    format_ = std::move(params.labelFormat);
    setPosition(place);
    setValue(initialValue);
}

void QZLabeledLifeBar::setValue(double value, bool animated) {
    if (animated) {
        const LifeBarParams& bar = bar_->params();
        // Read before the bar is set, since its setValue replaces the old value at once.
        const double change = value - bar_->value();
        const engine::Vec2 travel = bar_->finalPosition() - bar_->initialPosition();
        // The share of the way from empty to full that the change stands for. With a way of 90, a
        // barValue of 100 and a change of 50 it is 45; at a speed of 0.1 the label then takes 45 /
        // 0.15 = 300.
        const engine::Vec2 distance = bar.barValue == 0 ? engine::Vec2{} : travel * (change / bar.barValue);
        const double time = bar.speed > 0 ? distance.length() / (bar.speed * kLabelPace) : kStillTime;
        label_->setValue(value, time, CountingText::kDefaultTick);
    } else {
        label_->setValue(value);
    }
    bar_->setValue(value, animated);
}

// Label and bar animate separately, so stop, pause and resume must each reach both.
void QZLabeledLifeBar::stop() {
    label_->stop();
    bar_->stop();
}

void QZLabeledLifeBar::pause() {
    label_->pause();
    bar_->pause();
}

void QZLabeledLifeBar::resume() {
    label_->resume();
    bar_->resume();
}

}  // namespace qz
