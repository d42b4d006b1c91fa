#pragma once

#include <list>
#include <optional>
#include <string_view>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/skeletal/AnimationState.hpp"
#include "qzkivolibrary/skeletal/CustomAttachments.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/skeletal/SkeletonConfig.hpp"
#include "qzkivolibrary/skeletal/SkeletonDisplay.hpp"

namespace qz {

/// Animated art: a rig that is its own display group, and a game object that animates while it is alive.
///
///     rig_ = add<qz::QZSkeleton>(context, qz::SkeletonConfig{
///         .json = "assets/ContentGame/repair.json",
///         .baseImageSheetFolder = "assets/ContentGame/",
///         .animationStates = {{.animations = {"start"}, .onComplete = [](auto& rig) { rig.removeSelf(); }}},
///         .callbacks = {.onStart = [](auto& rig) { rig.setAnimationByName("start"); }}});
///     gameObject_insert(*rig_);
///
/// It shows nothing until its first step after a start. Removing it stops it, and any callback may do so.
class QZSkeleton : public SkeletonDisplay, public GameObject {
public:
    struct StartOptions {
        bool doNotSetToSetupPose = false;
    };

    /// Throws an error that names the rig file when that is missing or damaged.
    QZSkeleton(const SkeletalContext& context, SkeletonConfig config);

    /// Multiplies every step.
    double timeScale = 1;

    using GameObject::gameObject_start;
    void gameObject_start(StartOptions options);

    /// Replaces what plays on that track of the state that lists `name`, and steps at once: the new pose is
    /// on the display, and its callbacks have run, when this returns. Before a start it warns and does not
    /// step.
    void setAnimationByName(std::string_view name, bool loop = false, int track = 0);
    /// Queues the animation behind the track's last one, without stepping.
    void addAnimationByName(std::string_view name, bool loop = false, int track = 0);
    void stopAllAnimations();
    /// The time between these two is not played.
    void pauseAllAnimations();
    void resumeAllAnimations();

    [[nodiscard]] bool hasAnimationPlaying() const;
    /// The entry that is playing on that track, or null.
    [[nodiscard]] const TrackEntry* getCurrentAnimationData(std::string_view stateName, int track = 0);
    /// Throws for an unknown name.
    [[nodiscard]] AnimationState& state(std::string_view name);

    // The display follows these at the next step on which something plays, or at `updateWorldTransform`.

    void setSkin(std::string_view name) { pose().setSkin(name); }
    /// Sets the skin and returns to the setup pose.
    void changeSkin(std::string_view name);
    void setToSetupPose() { pose().setToSetupPose(); }
    /// Tints every attachment, groups included.
    void setColor(const engine::Color& color) { pose().setColor(color); }

    /// The size in the rig file's header, in content units. `data().skeleton` has it in art pixels.
    [[nodiscard]] engine::Size declaredSize() const;
    [[nodiscard]] const SkeletonConfig& config() const { return config_; }
    [[nodiscard]] const SkeletalContext& context() const { return context_; }

protected:
    void onStart() override;
    void onPause() override;
    void onResume() override;
    void onStop() override;

    [[nodiscard]] Built<engine::Node> createImage(const Attachment& attachment) override;
    void destroyImage(const Built<engine::Node>& image) override;

private:
    struct State {
        const AnimationStateConfig& config;
        AnimationState tracks;
    };

    enum class Playback { Stopped, Running, Paused };

    void addState(const AnimationStateConfig& config);
    [[nodiscard]] AnimationState& stateForAnimation(std::string_view name);
    void run();
    void step();

    const SkeletalContext& context_;
    const SkeletonConfig config_;
    CustomAttachments customAttachments_;
    MixTable mixes_;
    std::list<State> states_;

    Playback playback_ = Playback::Stopped;
    engine::Handle frames_;
    std::optional<double> lastStepTime_;  // absent while the clock stands, so that the next step is 0
    bool settled_ = false;                // the display shows the pose that the last animation left
    bool keepPoseAtStart_ = false;
};

}  // namespace qz
