/*
 * Builds a button whose looks are, by default, animations of a rig that it owns. The constructor
 * completes the rig's configuration, creates the rig, ties its life to the button's, then fills
 * buttonConfig_ with the looks. The follow-on animations are queued by the "general" state's
 * onStart, not by the looks.
 */
#include "qzkivolibrary/skeletal/ButtonSkeleton.hpp"

#include <algorithm>
#include <utility>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"

namespace qz {
namespace {

// Only gaps are filled: a caller's "general" state with its own animations keeps them and still
// gains the default onStart, while an onStart of its own replaces the queueing of sequels.
// `defaults` must hold at least one state.
void complete(SkeletonConfig& config, SkeletonConfig defaults) {
    AnimationStateConfig& general = defaults.animationStates.front();
    const auto own = std::ranges::find(config.animationStates, general.name, &AnimationStateConfig::name);
    if (own == config.animationStates.end()) {
        config.animationStates.push_back(std::move(general));
    } else {
        if (own->animations.empty()) own->animations = std::move(general.animations);
        if (!own->onStart) own->onStart = std::move(general.onStart);
    }
    if (config.zIndex.empty()) config.zIndex = std::move(defaults.zIndex);
}

}  // namespace

ButtonBaseSkeleton::ButtonBaseSkeleton(const SkeletalContext& context, Config config)
    : ButtonBase(context),
      GameObject(context, std::move(config.gameObjectNotifications)),
      callbacks_(std::move(config.gameObjectCallbacks)) {
    const bool loopPressed = !config.dontLoopPressed;
    const bool loopReleased = !config.dontLoopReleased;
    complete(config.skeleton, defaultSkeletonConfig(loopPressed, loopReleased));
    // A caller's own onStart replaces this one, so the released look is then not shown from here.
    // The callback reads buttonConfig_ when the rig starts, which is why it can be made before the
    // looks are filled in below.
    if (!config.skeleton.callbacks.onStart) {
        config.skeleton.callbacks.onStart = [this] { buttonConfig_.graphics.released(*this, {}); };
    }
    skeleton_ = add<QZSkeleton>(context, std::move(config.skeleton));
    gameObject_insert(*skeleton_);

    const auto playing = [this](const ButtonLook& own, std::string_view animation, bool loop) {
        return own ? own
                   : ButtonLook([this, animation, loop] { skeleton_->setAnimationByName(animation, loop); });
    };
    const engine::Size declared = skeleton_->declaredSize();
    buttonConfig_ = {.size = {config.width.value_or(declared.width), config.height.value_or(declared.height)},
                     .graphics = {.pressing = playing(config.graphics.pressing, "pressing", false),
                                  .pressed = playing(config.graphics.pressed, "pressed", loopPressed),
                                  .releasing = playing(config.graphics.releasing, "releasing", false),
                                  .released = playing(config.graphics.released, "released", loopReleased)},
                     .action = std::move(config.action)};
}

SkeletonConfig ButtonBaseSkeleton::defaultSkeletonConfig(bool loopPressed, bool loopReleased) {
    // The flags are copied because the callback outlives this call. Starting "pressing" queues
    // "pressed" on the same track; starting "pressed" queues nothing, so the chain ends there.
    const auto queueSequel = [=](QZSkeleton& rig, TrackEntry& entry, int track) {
        if (entry.animation.name() == "pressing") rig.addAnimationByName("pressed", loopPressed, track);
        if (entry.animation.name() == "releasing") rig.addAnimationByName("released", loopReleased, track);
    };
    return {.animationStates = {{.name = "general",
                                 .animations = {"pressing", "pressed", "releasing", "released"},
                                 .onStart = queueSequel}},
            .zIndex = {"general"}};
}

}  // namespace qz
