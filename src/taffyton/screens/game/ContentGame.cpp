#include "taffyton/screens/game/ContentGame.hpp"

#include <initializer_list>

#include "engine/base/ScopeExit.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Music.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/TapCatcher.hpp"
#include "taffyton/park/TokenLayer.hpp"

namespace taffyton {

ContentGame::ContentGame(qz::QZContentStack& stack, const GameContext& game)
    : Screen(stack),
      game_(game),
      grid_(add<ScrollableGrid>(game)),
      ground_(game, *grid_),
      spawner_(game, *grid_),
      partyBalloons_(game, grid_->content()),
      rebootAnimation_(game, [this] { replaceParkAfterReboot(); }) {
    layInteractionPages();
    for (GameObject* part : std::initializer_list<GameObject*>{grid_.get(), &ground_, &spawner_,
                                                               &partyBalloons_, &rebootAnimation_}) {
        gameObject_insert(*part);
    }
    // TODO(hud): add the ButtonsHud here as a display and game-object child, with an accessor `buttonsHud()`.
}

void ContentGame::layInteractionPages() {
    const auto lay = [this](Layer layer, PageBuilder build) {
        auto builder = std::make_shared<Builder>(BuilderConfig{});
        builder->addPage(layer, std::move(build));
        grid_->model().insertBuilder(std::move(builder));
    };
    lay(Layer::BuildingSelectionInteractionLayer, [this](ScrollableGrid& grid) {
        return std::make_shared<TapCatcher>(game_, grid, [](engine::Vec2) {});
    });
    lay(Layer::OverBuildingUI, [this](ScrollableGrid&) { return std::make_shared<TokenLayer>(game_); });
}

void ContentGame::onStart() {
    keepUntilStop(game_.backKey.addConfirmExit());
    layOutQuietly();
    game_.audio.playSound(game_.sounds.bgmGame);
    playBGM(game_);
    game_.tutorial.start();
}

void ContentGame::onStop() {}

void ContentGame::layOutQuietly() {
    // Muting, unlike the player's switch for effects, is not saved: a crash in here cannot leave them off.
    game_.audio.muteGroup(game_.sounds.generalSoundGroup);
    const engine::ScopeExit unmute([this] { game_.audio.unmuteGroup(game_.sounds.generalSoundGroup); });

    grid_->gameObject_start();
    spawn();
    // TODO(events): `update` the decision, news and find managers, then start the breakdown manager.
    // TODO(popups): when the setting kDuringRebootUniverseChoice holds an offer, push the choice popup with
    // it.
}

void ContentGame::spawn() {
    spawner_.spawnSavedPark();
    game_.bus.notify(kFindAvatarCleared);
    game_.bus.notify(kDecisionAvatarCleared);
    game_.stacks.ui->popAllContents();
    // TODO(hud): push and start the CreditsHud on `game_.stacks.ui`.
}

void ContentGame::replaceParkAfterReboot() {
    qz::QZNotification& bus = game_.bus;
    spawner_.clearPark();
    // TODO(events): start the news, decision and find managers again.
    bus.notify(kCreditChanged / kCreditSoftCurrency);
    bus.notify(kCreditChanged / kCreditHardCurrency);
    bus.notify(kUpdateShopAlert);
    bus.notify(kCastleUpgraded, 1);
    spawn();
}

}  // namespace taffyton
