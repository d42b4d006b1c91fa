#pragma once

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace taffyton {

struct GameContext;

/// The gem counter of a popup that sells something for gems. While it is started it stands in for the credits
/// HUD's, which the popup has dimmed.
class PopupCreditsHud final : public engine::Group, public qz::GameObject {
public:
    explicit PopupCreditsHud(const GameContext& game);

private:
    void onStart() override;
    void onStop() override;
};

}  // namespace taffyton
