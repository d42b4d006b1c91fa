/*
 * Runs a rig as a game object. While it runs, each frame makes a step that advances the animation
 * states, applies them in turn to one shared pose and updates the world transforms. Because the
 * pose is shared, the order in which the constructor adds the states decides which of them wins.
 * Events with custom names go to CustomAttachments, which also builds the custom nodes, and other
 * events go to the state's own callback. Callbacks may let go of the rig, so methods that can
 * trigger them hold a shared pointer to it until they return.
 */
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"

#include <algorithm>
#include <ranges>
#include <string>
#include <utility>
#include <variant>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/skeletal/RigCache.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

// With the folder "art/rigs/" and no info path, "Boat-sheet" gives the image
// "art/rigs/Boat-sheet.png" and the info "art.rigs.Boat-sheet". Nothing is put between prefix and
// name, so each prefix must bring its own separator.
SheetPaths sheetPaths(const SkeletonConfig& config, const std::string& sheetName) {
    std::string infoPath = config.baseSheetInfoPath;
    if (infoPath.empty()) {
        infoPath = config.baseImageSheetFolder;
        std::ranges::replace(infoPath, '/', '.');
    }
    return {.imageSheet = config.baseImageSheetFolder + sheetName + ".png",
            .sheetInfo = infoPath + sheetName};
}

bool lists(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

QZSkeleton::QZSkeleton(const SkeletalContext& context, SkeletonConfig config)
    : SkeletonDisplay(context.engine.display, context.rigs.load(config.json)),
      GameObject(context, config.notifications),
      context_(context),
      config_(std::move(config)),
      customAttachments_(context, config_.customAttachmentConfigs),
      mixes_(context.rigs.load(config_.json)) {
    for (const CrossFade& mix : config_.mixes) mixes_.setMix(mix.from, mix.to, mix.seconds);

    // States are applied in this order, so the later ones win.
    for (const std::string& name : std::views::reverse(config_.zIndex)) {
        const auto listed = std::ranges::find(config_.animationStates, name, &AnimationStateConfig::name);
        if (listed != config_.animationStates.end()) addState(*listed);
    }
    // States missing from zIndex come last and so win over the listed ones. With a zIndex of
    // "face", "body" and a further state "hands", the order is body, face, hands.
    for (const AnimationStateConfig& state : config_.animationStates) {
        if (!lists(config_.zIndex, state.name)) addState(state);
    }

    onRemoved.listen([this] { gameObject_stop(); }).detach();
}

// The callbacks keep a reference to `config`, an element of config_.animationStates, so that
// vector must not be resized or reordered while the rig lives.
void QZSkeleton::addState(const AnimationStateConfig& config) {
    AnimationState& tracks = states_.emplace_back(config, AnimationState(mixes_)).tracks;
    tracks.onStart = [this, &config](TrackEntry& entry, int track) { config.onStart(*this, entry, track); };
    tracks.onEnd = [this, &config](TrackEntry& entry, int track) { config.onEnd(*this, entry, track); };
    tracks.onComplete = [this, &config](TrackEntry& entry, int track, int count) {
        config.onComplete(*this, entry, track, count);
    };
    tracks.onEvent = [this, &config](TrackEntry& entry, int track, const RigEvent& event) {
        // Events follow the same naming rule as attachments. A name that yields nothing, or a
        // sheet frame, is left to the state's onEvent.
        const auto names = config_.namesFromDataPath(event.name);
        if (const auto* custom = names ? std::get_if<CustomAttachmentName>(&*names) : nullptr) {
            customAttachments_.handleEvent(*custom, event);
        } else {
            config.onEvent(*this, entry, track, event);
        }
    };
}

void QZSkeleton::gameObject_start(StartOptions options) {
    // The wish is kept only for a dead rig, so that a call on a live one leaves no flag behind for
    // some later start.
    keepPoseAtStart_ = options.doNotSetToSetupPose && gameObject_state() == LifeState::Dead;
    gameObject_start();
}

void QZSkeleton::onStart() {
    // The exchange clears the flag, so it holds for one start only.
    if (!std::exchange(keepPoseAtStart_, false)) setToSetupPose();
    // Forces the first step to update the world transforms even when no animation is playing.
    settled_ = false;
    // Running comes before the callback, so that an animation set in onStart is stepped at once
    // and causes no warning.
    run();
    config_.callbacks.onStart(*this);
}

void QZSkeleton::onPause() {
    pauseAllAnimations();
    config_.callbacks.onPause(*this);
}

void QZSkeleton::onResume() {
    resumeAllAnimations();
    config_.callbacks.onResume(*this);
}

void QZSkeleton::onStop() {
    // Set first, so that a callback which sets an animation during the stop does not step the rig.
    playback_ = Playback::Stopped;
    frames_.reset();
    customAttachments_.stop();
    stopAllAnimations();
    config_.callbacks.onStop(*this);
}

void QZSkeleton::setAnimationByName(std::string_view name, bool loop, int track) {
    const auto alive = engine::sharedFrom(*this);
    const bool started = playback_ != Playback::Stopped;
    stateForAnimation(name).setAnimationByName(track, name, loop);
    if (!started) {
        // The animation is on its track all the same; only the immediate step is left out.
        qz::print("WARNING : QZSkeleton : calling setAnimationByName before addSkeletonEnterFrameListener.");
    } else if (playback_ != Playback::Stopped) {
        // Shows the new animation without waiting for the next frame. The state is checked again
        // because a callback of the call above may have stopped the rig.
        step();
    }
}

void QZSkeleton::addAnimationByName(std::string_view name, bool loop, int track) {
    const auto alive = engine::sharedFrom(*this);
    stateForAnimation(name).addAnimationByName(track, name, loop);
}

void QZSkeleton::stopAllAnimations() {
    const auto alive = engine::sharedFrom(*this);
    for (State& state : states_) state.tracks.clearTracks();
}

void QZSkeleton::pauseAllAnimations() {
    // A stopped rig must not become Paused, or resumeAllAnimations would set it running without a
    // start.
    if (playback_ != Playback::Running) return;
    playback_ = Playback::Paused;
    frames_.reset();
    lastStepTime_.reset();
}

void QZSkeleton::resumeAllAnimations() {
    if (playback_ == Playback::Paused) run();
}

void QZSkeleton::run() {
    playback_ = Playback::Running;
    // Forgetting the last time keeps the pause from counting as elapsed time.
    lastStepTime_.reset();
    frames_ = context_.engine.onEnterFrame.listen([this](double) { step(); });
}

void QZSkeleton::step() {
    const auto alive = engine::sharedFrom(*this);
    const double now = context_.engine.clock.frameTime();
    // Without an earlier time the step takes 0 seconds and only applies the pose. Otherwise 16
    // milliseconds at a timeScale of 2 advance the tracks by 0.032 seconds.
    const double seconds = (now - lastStepTime_.value_or(now)) / 1000 * timeScale;
    // A step made while paused records no time, so the first step after resuming still counts 0
    // seconds.
    if (playback_ == Playback::Running) lastStepTime_ = now;

    // Called before the tracks are applied, so animations override what it does to the values they
    // drive.
    config_.enterFrameCallback(*this, now);
    for (State& state : states_) {
        state.tracks.update(seconds);
        state.tracks.apply(pose());
    }

    if (hasAnimationPlaying()) settled_ = false;
    // Once the last animation ends, this still runs one more time to show the final pose; then
    // settled_ spares the work until something plays again. A pose changed by hand in between is
    // not picked up here.
    if (!settled_) updateWorldTransform();
    settled_ = !hasAnimationPlaying();
}

bool QZSkeleton::hasAnimationPlaying() const {
    return std::ranges::any_of(states_, [](const State& state) { return state.tracks.maxTrack() >= 0; });
}

const TrackEntry* QZSkeleton::getCurrentAnimationData(std::string_view stateName, int track) {
    // The raw pointer does not own the entry, so it should not be kept once the track may have
    // changed.
    return state(stateName).getCurrent(track).get();
}

AnimationState& QZSkeleton::state(std::string_view name) {
    for (State& state : states_) {
        if (state.config.name == name) return state.tracks;
    }
    fail("QZSkeleton : ERROR : {} has no animation state \"{}\"", config_.json, name);
}

// Of several states that list an animation, an unlisted one owns it, or else the last in `zIndex`.
AnimationState& QZSkeleton::stateForAnimation(std::string_view name) {
    State* owner = nullptr;
    for (State& state : states_) {
        if (!lists(state.config.animations, name)) continue;
        // Listed states come first in states_, in reverse zIndex order, so the first match stands
        // unless an unlisted state follows. If "face" and "body" both list "blink", "body" owns
        // it.
        if (!owner || !lists(config_.zIndex, state.config.name)) owner = &state;
    }
    check(owner, "QZSkeleton : ERROR : no animation state of {} lists \"{}\"", config_.json, name);
    return owner->tracks;
}

void QZSkeleton::changeSkin(std::string_view name) {
    setSkin(name);
    setToSetupPose();
}

engine::Size QZSkeleton::declaredSize() const {
    return {data().skeleton.width * kRigScale, data().skeleton.height * kRigScale};
}

Built<engine::Node> QZSkeleton::createImage(const Attachment& attachment) {
    if (config_.createImage) {
        // A null result from the custom maker means that it declines, and the naming rule takes
        // over.
        if (auto node = config_.createImage(attachment, *this)) return node;
    }
    const auto names = config_.namesFromDataPath(attachment.name);
    check(names, "QZSkeleton : ERROR : Found atachment without '/' nor custom createImage {}",
          attachment.name);
    if (const auto* frame = std::get_if<SheetFrameName>(&*names)) {
        return context_.style.newImage(
            ImageStyle{.name = frame->imageName, .sheet = sheetPaths(config_, frame->sheetName)});
    }
    return customAttachments_.build(std::get<CustomAttachmentName>(*names), *this);
}

void QZSkeleton::destroyImage(const Built<engine::Node>& image) {
    SkeletonDisplay::destroyImage(image);
    customAttachments_.destroy(*image);
}

}  // namespace qz
