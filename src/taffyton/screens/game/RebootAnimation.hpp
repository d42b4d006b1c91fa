#pragma once

#include <functional>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace taffyton {

struct GameContext;

/// On `kStartRebootUniverseAnimation` it fades the whole screen to white, has the park replaced behind that,
/// and fades back under sparkles. No touch gets through meanwhile.
class RebootAnimation final : public qz::GameObject {
public:
    RebootAnimation(const GameContext& game, std::function<void()> replacePark);

private:
    void onStart() override;
    void onStop() override { uncover(); }
    void fadeIn();
    void fadeOut();
    void sparkle();
    void uncover();

    const GameContext& game_;
    std::function<void()> replacePark_;
    engine::NodePtr blocker_;
};

}  // namespace taffyton
