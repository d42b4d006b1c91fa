/*
 * Builds a level label and a bar, then moves the bar's fill one request at a time. Each move goes
 * through setPercentComplete, which turns a percentage into an x; levelUp is made of two such
 * moves, to 100 and to 0, with the label changed in between. isBusy_ guards both: a request that
 * finds it set goes into actionBuffer_, and a completion without a callback of its own takes the
 * oldest one out. Sounds that were played stay listed, so that pausing and stopping reach them.
 */
#include "qzkivolibrary/ui/style/LevelBar.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Printf.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

constexpr std::string_view kFillTransition = "kFillTransition";

// The null check sits inside the try, so that a missing image and a failed build both end in one
// error that names the part and its cause.
engine::NodePtr required(std::string_view what, QZStyle& style, const ImageSource& source) {
    try {
        engine::NodePtr node = style.newImage(source);
        check(node != nullptr, "the image gave nothing");
        return node;
    } catch (const std::exception& cause) {
        fail("ERROR : QZStyle : newLevelBar - {}\n{}", what, cause.what());
    }
}

}  // namespace

LevelBar::LevelBar(const CoreContext& core, QZStyle& style, const LevelBarParams& params)
    : LevelBar(core, style, params, {}) {}

LevelBar::LevelBar(const CoreContext& core, QZStyle& style, const LevelBarParams& params, Dialect dialect)
    : Group(core.engine.display),
      TimerControls(core.timer, this),
      dialect_(dialect),
      tweens_(core.transitionImproved),
      levelStringFormat_(params.levelStringFormat),
      minX_(params.minX),
      maxX_(params.maxX) {
    const LevelBarStyle barStyle = style.getStyle(params.style, params.styleSheet, "newLevelBar");
    label_ = insert(style.newText(
        {.label = levelString(params.initialLevel), .style = barStyle.text, .anchorX = 1, .anchorY = 0.5}));
    // The label ends at the bar's origin, also where the style's texts have no anchors of their own.
    label_->setAnchor({1, 0.5});
    label_->setPosition({0, 0});
    // Half the width is added because the position is that of the centre: a width of 100 and an
    // xOffset of 5 give x = 55, which puts the left edge at 5.
    const auto background = insert(required("Cant find level bar background", style, barStyle.background));
    background->setPosition({background->contentWidth() / 2 + params.xOffset, params.yOffset});

    // The mask belongs to this group and not to the fill, so it stays over the background while
    // the fill slides beneath it. minX_ and maxX_ are therefore measured from the background's
    // position.
    const auto fillGroup = add<engine::Group>();
    fillGroup->setPosition(background->position());
    if (!barStyle.mask.empty()) {
        engine::TexturePtr mask = display().textures().load(barStyle.mask);
        check(mask != nullptr, "ERROR : QZStyle : newLevelBar - Cant find level bar mask {}", barStyle.mask);
        fillGroup->setMask({std::move(mask)});
    }
    fill_ = fillGroup->insert(required("Cant find level bar fill", style, barStyle.fill));
    fill_->setPosition({minX_, 0});

    // Measured only now, with the children in place and the fill at minX_. If the anchor point of
    // the bounds is at x = 20, tx becomes -20 and brings that point to the origin.
    const engine::Vec2 centre = localBounds().value_or(engine::Box{}).pointAt(anchor());
    centring_ = {.tx = -centre.x, .ty = -centre.y};
    geometryChanged();
    setPosition({params.x.value_or(core.screen.centerX), params.y.value_or(core.screen.centerY)});
    // No percentage is known yet, so even an animated first move starts from its own target and
    // gets a duration of 0.
    setPercentComplete({.percent = params.initialPercent, .notAnimated = !dialect_.animatesFirstPercent});
}

std::shared_ptr<LevelBar> LevelBar::create(const CoreContext& core, QZStyle& style,
                                           const LevelBarParams& params) {
    return engine::makeNode<LevelBar>(core.engine.display, core, style, params);
}

std::string LevelBar::levelString(int level) const {
    return formatPrintf(levelStringFormat_, PrintfArgument(level));
}

// The anchor and position are read before the text changes and put back after it, so a longer text
// still grows to the left from the bar's origin.
void LevelBar::setLevelString(int level) {
    const engine::Vec2 position = label_->position();
    const engine::Vec2 anchor = label_->anchor();
    dynamic_cast<engine::TextContent&>(*label_).setText(levelString(level));
    label_->setAnchor(anchor);
    label_->setPosition(position);
}

void LevelBar::setPercentComplete(double percent, Callback<> callback) {
    setPercentComplete({.percent = percent, .callback = std::move(callback)});
}

void LevelBar::setPercentComplete(BarFill request) {
    if (isBusy_) {
        // The whole request is stored, so its onStart also waits until its turn comes.
        addCallbackToActionBuffer([this, request] { setPercentComplete(request); });
        return;
    }
    isBusy_ = true;
    request.onStart();
    // Linear between the two ends and not clamped: with minX_ = -100, maxX_ = 0 and 25 %, the
    // target is -75.
    const double targetX = minX_ + request.percent / 100 * (maxX_ - minX_);
    transitions_.cancelAllTransitions();
    stopAllTimers();
    const double from = currentPercent_.value_or(request.percent);

    // isBusy_ is cleared before the callback or the queued request runs; otherwise a request made
    // there would be put in the queue instead of starting.
    auto complete = [this, targetX, callback = request.callback, sound = request.sound] {
        fill_->setX(targetX);
        isBusy_ = false;
        if (callback) {
            callback();
        } else if (auto next = getCallbackFromActionBuffer()) {
            next();
        }
        if (sound) sound->stop();
    };
    // The sound and the percentage come first, so that an immediate completion can stop the one and a
    // request that it starts can replace the other.
    if (request.sound) {
        keepSound(request.sound);
        request.sound->play(request.soundVolume);
    }
    // Set when the move starts, so currentPercent() gives the target while the fill is still on
    // its way.
    currentPercent_ = request.percent;
    if (request.notAnimated) {
        complete();
        return;
    }
    // The duration follows the distance: from 20 % to 70 % at a factor of 12 takes 600 ms.
    transitions_.startTransition(kFillTransition,
                                 tweens_.to(*fill_, {.x = targetX,
                                                     .time = request.timeFactor * (request.percent - from),
                                                     .onComplete = std::move(complete)}));
}

void LevelBar::levelUp(int level, Callback<> callback) {
    levelUp({.level = level, .callback = std::move(callback)});
}

// Checks isBusy_ itself, so that a waiting level-up stays whole and its onStart does not run
// early.
void LevelBar::levelUp(const BarLevelUp& request) {
    if (isBusy_) {
        addCallbackToActionBuffer([this, request] { levelUp(request); });
        return;
    }
    request.onStart();
    setPercentComplete({.percent = 100,
                        .callback =
                            [this, request] {
                                if (request.sound) {
                                    keepSound(request.sound);
                                    request.sound->play(request.soundVolume);
                                }
                                setLevelString(request.level);
                                // This drop has no callback, so its completion is the one that
                                // takes the next request from the queue.
                                setPercentComplete(0);
                                request.callback();
                            },
                        .sound = request.barSound,
                        .soundVolume = request.barSoundVolume});
}

void LevelBar::addCallbackToActionBuffer(std::function<void()> request) {
    actionBuffer_.push_back(std::move(request));
}

std::function<void()> LevelBar::getCallbackFromActionBuffer() {
    if (actionBuffer_.empty()) return {};
    // Taken out before it is run, so a request that adds to the queue or reads it never meets
    // itself there.
    auto request = std::move(actionBuffer_.front());
    actionBuffer_.pop_front();
    return request;
}

void LevelBar::pause() {
    pauseAllTimers();
    transitions_.pauseAllTransitions();
    for (const auto& sound : sounds_) sound->pause();
}

void LevelBar::resume() {
    resumeAllTimers();
    transitions_.resumeAllTransitions();
    for (const auto& sound : sounds_) sound->resume();
}

// Requests already in the queue are kept; they wait for a later completion that has no callback.
void LevelBar::stop() {
    stopAllTimers();
    transitions_.cancelAllTransitions();
    isBusy_ = false;  // else every later request would wait for ever
    stopAllSounds();
}

// Without keepsSoundsOnce, a sound played twice is listed twice.
void LevelBar::keepSound(const BarSoundPtr& sound) {
    if (!dialect_.keepsSoundsOnce || std::ranges::find(sounds_, sound) == sounds_.end())
        sounds_.push_back(sound);
}

void LevelBar::stopAllSounds() {
    for (const auto& sound : sounds_) sound->stop();
}

}  // namespace qz
