#include "taffyton/screens/game/GameEventDecision.hpp"

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/events/ContentDecision.hpp"

namespace taffyton {
namespace {

const Sounds::Voice& voiceOf(const Sounds& sounds, Character builder) {
    return builder == Character::Ginger ? sounds.decision.ginger : sounds.decision.cherry;
}

GameEventFigure::Looks looksOf(const Sounds& sounds, Character builder) {
    return {.image = builder == Character::Ginger ? "mapevent_worker2" : "mapevent_worker1",
            .appear = voiceOf(sounds, builder).appear};
}

}  // namespace

GameEventDecision::GameEventDecision(const GameContext& game, Tile tile, const DecisionRecord& record)
    : GameEventFigure(game, tile, looksOf(game.sounds, record.character), kDecisionAvatarCleared),
      record_(record) {
    record_.sounds = &voiceOf(game.sounds, record.character);
    game.analytics.sendEventHit("Decision Events", record_.prettyName, "Received");
}

void GameEventDecision::onTapped() {
    const GameContext& game = this->game();
    game.stacks.popups->pushContentAndStart<ContentDecision>(game, game.sounds, game.screenNames,
                                                             game.credits, record_);
    removeAvatar();
}

}  // namespace taffyton
