#pragma once

#include <memory>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class Building;
class ContentStacks;
struct Sounds;

/// The panel of a find: the building that the visitor is looking for, a button that shows the way, and one
/// that gives up. It places itself, and nothing can be touched while it slides.
class GameEventHud final : public engine::Group, public qz::GameObject {
public:
    /// `target` is a ride or a stand. While it slides, the touches are locked on the UI stack of `stacks`.
    GameEventHud(const qz::SkeletalContext& context, const Sounds& sounds, const ContentStacks& stacks,
                 Building& target);

    /// Ends the find, slides out and removes the panel. Does nothing while it is sliding.
    void finish();
    /// Whether it is in place and takes answers, between its two slides.
    [[nodiscard]] bool isActive() const { return active_; }

private:
    void addButtons(Building& target, double halfWidth);
    void addPreview(const Building& target, double halfWidth);
    void onStart() override;
    void onStop() override;
    void lockInput();
    void unlockInput();

    const qz::SkeletalContext& context_;
    const Sounds& sounds_;
    const ContentStacks& stacks_;
    engine::GroupPtr content_;
    engine::Handle backKeyLock_;  // held exactly while it slides
    bool active_ = false;
};

}  // namespace taffyton
