#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {
class QZAudio;
class QZCredits;
class QZSkeleton;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

struct PartyBalloonsTuning;
struct Sounds;

/// Rises until it pops. Popped by a tap, it plays its sound and tells where, to be paid for.
class PartyBalloon final : public engine::Group, public qz::GameObject {
public:
    /// Where the balloon was, in its parent's coordinates.
    using Tapped = std::function<void(engine::Vec2 at)>;

    PartyBalloon(const qz::SkeletalContext& rigs, const Sounds& sounds, Tapped onTapped);

private:
    void onStart() override;
    void onStop() override;
    void payOut(engine::TouchId touch);
    void pop();

    qz::QZAudio& audio_;
    const Sounds& sounds_;
    Tapped onTapped_;
    std::shared_ptr<qz::QZSkeleton> rig_;
    engine::NodePtr square_;
    engine::Handle touches_;
};

/// Now and then lets a balloon go from below the screen, up to a limit, and pays for each one tapped.
class PartyBalloons final : public qz::GameObject {
public:
    /// Puts a balloon at `start`, in screen coordinates, that calls `tapped` when it is tapped.
    using Release =
        std::function<std::shared_ptr<PartyBalloon>(engine::Vec2 start, PartyBalloon::Tapped tapped)>;

    PartyBalloons(const qz::CoreContext& core, qz::QZCredits& credits, const PartyBalloonsTuning& tuning,
                  Release release);

private:
    void onStart() override { trySpawn(); }
    void trySpawn();

    qz::QZCredits& credits_;
    const PartyBalloonsTuning& tuning_;
    Release release_;
    std::vector<engine::Watch> balloons_;
};

/// Lets the balloons go on top of `world`.
[[nodiscard]] PartyBalloons::Release releaseBalloonsInto(const qz::SkeletalContext& rigs,
                                                         const Sounds& sounds, engine::Group& world);

}  // namespace taffyton
