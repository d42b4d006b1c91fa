#pragma once

#include <memory>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {
class QZSkeleton;
}

namespace taffyton {

struct GameContext;

/// Rises until it pops. Popped by a tap, it pays coins.
class PartyBalloon final : public engine::Group, public qz::GameObject {
public:
    explicit PartyBalloon(const GameContext& game);

private:
    void onStart() override;
    void onStop() override;
    void payOut(engine::TouchId touch);
    void pop();

    const GameContext& game_;
    std::shared_ptr<qz::QZSkeleton> rig_;
    engine::NodePtr square_;
    engine::Handle touches_;
};

/// Now and then lets a balloon go from below the screen, up to a limit.
class PartyBalloons final : public qz::GameObject {
public:
    /// The balloons go on top of `world`.
    PartyBalloons(const GameContext& game, engine::Group& world);

private:
    void onStart() override { trySpawn(); }
    void trySpawn();

    const GameContext& game_;
    engine::Group& world_;
    std::vector<engine::Watch> balloons_;
};

}  // namespace taffyton
