#include "taffyton/tutorial/TutorialRoot.hpp"

#include "engine/Engine.hpp"
#include "engine/display/Group.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"
#include "taffyton/tutorial/TutorialScript.hpp"
#include "taffyton/tutorial/TutorialStage.hpp"

namespace taffyton {

TutorialLookup tutorialLookup(const GameContext& game) {
    return {.bus = game.bus,
            .park = game.park,
            .stacks = game.stacks,
            .castle = game.castle,
            .random = game.engine.random};
}

std::shared_ptr<TutorialOverlay> newTutorialOverlay(const GameContext& game) {
    const TutorialLookup lookup = tutorialLookup(game);
    return game.engine.display.create<TutorialOverlay>(
        game, game.backKey, game.audio, game.tableToFile, game.sounds, lookup,
        engine::makeNode<TutorialStage>(game.engine.display, game, lookup),
        tutorialScript(game.screen, game.sounds));
}

}  // namespace taffyton
