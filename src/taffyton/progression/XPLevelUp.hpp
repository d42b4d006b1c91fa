#pragma once

#include "qzkivolibrary/core/GameObject.hpp"

namespace taffyton {

struct GameContext;

/// Celebrates each level the player gains and puts the new items' badges back in the shop. The level at which
/// it starts is not celebrated.
class XPLevelUp final : public qz::GameObject {
public:
    explicit XPLevelUp(const GameContext& game);

private:
    void onStart() override;
    void checkLevel();

    const GameContext& game_;
    int level_ = 1;  // the last level celebrated; only a reboot lowers it
};

}  // namespace taffyton
