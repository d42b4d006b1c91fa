#include "taffyton/screens/ScreenNavigator.hpp"

#include "qzkivolibrary/media/QZAudio.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/screens/events/ContentNews.hpp"
#include "taffyton/screens/events/RebootUniverseChoicePopup.hpp"
#include "taffyton/screens/popups/CastlePopups.hpp"
#include "taffyton/screens/popups/NotEnoughCurrencyPopup.hpp"
#include "taffyton/screens/popups/NotEnoughWorkersPopup.hpp"
#include "taffyton/screens/popups/XPLevelUpPopup.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"

namespace taffyton {

void ScreenNavigator::showNotEnoughCurrency(std::string_view credit) {
    game_.stacks.popups->pushContentAndStart<NotEnoughCurrencyPopup>(game_, {.credit = credit});
}

void ScreenNavigator::showNotEnoughWorkers() {
    game_.stacks.popups->pushContentAndStart<NotEnoughWorkersPopup>(game_);
}

void ScreenNavigator::showCastleUpgraded(int level) {
    game_.stacks.popups->pushContentAndStart<CastleUpgradedPopup>(
        game_, game_.sounds, game_.screenNames, game_.ads, game_.castle,
        CastleUpgradedPopup::Params{.level = level});
}

void ScreenNavigator::showMaxLevelReached() {
    game_.stacks.popups->pushContentAndStart<MaxLevelReachedPopup>(game_, game_.sounds, game_.screenNames,
                                                                   game_.ads, game_.navigator);
}

void ScreenNavigator::showLevelUp(int level) {
    game_.audio.playSound(game_.sounds.building.levelUp);
    game_.stacks.popups->pushContentAndStart<XPLevelUpPopup>(game_, game_.sounds, game_.screenNames,
                                                             game_.ads, game_.navigator,
                                                             XPLevelUpPopup::Params{.level = level});
}

void ScreenNavigator::showClosingNews() {
    game_.stacks.popups->pushContentAndStart<ContentNews>(
        game_, game_.events.newsTable().closing(game_.castle.world()));
}

void ScreenNavigator::showRebootChoiceUnder(const qz::Screen& leaving, WorldOffer offer) {
    leaving.currentContentStack()->pushUnderContentAndStart<RebootUniverseChoicePopup>(
        leaving, game_, RebootUniverseChoicePopup::Params{offer});
}

void ScreenNavigator::showShopBuildings() {
    openShop(game_, {.skipTo = ShopPageType::Buildings});
}

}  // namespace taffyton
