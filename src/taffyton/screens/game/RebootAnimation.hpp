#pragma once

#include <functional>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class ContentStacks;
struct Sounds;

/// On `kStartRebootUniverseAnimation` it fades the whole screen to white, has the park replaced behind that,
/// and fades back under sparkles. No touch gets through meanwhile.
class RebootAnimation final : public qz::GameObject {
public:
    /// The white and the sparkles go on the top stack of `stacks`.
    RebootAnimation(const qz::SkeletalContext& context, const Sounds& sounds, const ContentStacks& stacks,
                    std::function<void()> replacePark);

private:
    void onStart() override;
    void onStop() override { uncover(); }
    void fadeIn();
    void fadeOut();
    void sparkle();
    void uncover();

    const qz::SkeletalContext& context_;
    const Sounds& sounds_;
    const ContentStacks& stacks_;
    std::function<void()> replacePark_;
    engine::NodePtr blocker_;
};

}  // namespace taffyton
