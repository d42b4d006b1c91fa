#pragma once

#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/screens/game/GameEventFigure.hpp"

namespace taffyton {

/// A builder with a question. A tap opens the decision and sends the builder off.
class GameEventDecision final : public GameEventFigure {
public:
    GameEventDecision(const GameContext& game, Tile tile, const DecisionRecord& record);

private:
    void onTapped() override;

    DecisionRecord record_;
};

}  // namespace taffyton
