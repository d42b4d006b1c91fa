#include "taffyton/screens/ScreenNavigator.hpp"

#include "qzkivolibrary/media/QZAudio.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/progression/UniverseReboot.hpp"
#include "taffyton/screens/events/ContentNews.hpp"
#include "taffyton/screens/events/RebootUniverseChoicePopup.hpp"
#include "taffyton/screens/popups/CastlePopups.hpp"
#include "taffyton/screens/popups/NotEnoughCurrencyPopup.hpp"
#include "taffyton/screens/popups/NotEnoughWorkersPopup.hpp"
#include "taffyton/screens/popups/PaintPopup.hpp"
#include "taffyton/screens/popups/RebootUniversePopup.hpp"
#include "taffyton/screens/popups/XPLevelUpPopup.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"

namespace taffyton {

void ScreenNavigator::showNotEnoughCurrency(std::string_view credit) {
    kit_.stacks.popups->pushContentAndStart<NotEnoughCurrencyPopup>(
        kit_, game_.ads, game_.videoOffers, game_.credits, game_.tuning.videoOffers,
        NotEnoughCurrencyPopup::Params{.credit = credit});
}

void ScreenNavigator::showNotEnoughWorkers() {
    kit_.stacks.popups->pushContentAndStart<NotEnoughWorkersPopup>(
        kit_, game_.ads, game_.videoOffers, game_.tuning.videoOffers, game_.products, game_.shop,
        game_.credits, game_.navigator);
}

void ScreenNavigator::showCastleUpgraded(int level) {
    kit_.stacks.popups->pushContentAndStart<CastleUpgradedPopup>(kit_, game_.ads, game_.castle,
                                                                 CastleUpgradedPopup::Params{.level = level});
}

void ScreenNavigator::showMaxLevelReached() {
    kit_.stacks.popups->pushContentAndStart<MaxLevelReachedPopup>(kit_, game_.ads, game_.navigator);
}

void ScreenNavigator::showLevelUp(int level) {
    kit_.rigs.audio.playSound(kit_.sounds.building.levelUp);
    kit_.stacks.popups->pushContentAndStart<XPLevelUpPopup>(kit_, game_.ads, game_.navigator,
                                                            XPLevelUpPopup::Params{.level = level});
}

void ScreenNavigator::showClosingNews() {
    kit_.stacks.popups->pushContentAndStart<ContentNews>(
        kit_, game_.interactions, game_.navigator, game_.events.newsTable().closing(game_.castle.world()));
}

void ScreenNavigator::showStartOver() {
    kit_.stacks.popups->pushContentAndStart<RebootUniversePopup>(
        kit_, game_.ads, game_.tuning.reboot, game_.castle, game_.settings, game_.navigator);
}

void ScreenNavigator::showRebootChoice(WorldOffer offer) {
    kit_.stacks.popups->pushContentAndStart<RebootUniverseChoicePopup>(
        kit_, reboot(), game_.events, RebootUniverseChoicePopup::Params{offer});
}

void ScreenNavigator::showPaintWorkshop(Building& building) {
    kit_.stacks.popups->pushContentAndStart<PaintPopup>(kit_, game_.ads, game_.videoOffers, game_.products,
                                                        game_.shop, game_.credits, game_.navigator,
                                                        PaintPopup::Params{.building = building});
}

void ScreenNavigator::showRebootChoiceUnder(const qz::Screen& leaving, WorldOffer offer) {
    leaving.currentContentStack()->pushUnderContentAndStart<RebootUniverseChoicePopup>(
        leaving, kit_, reboot(), game_.events, RebootUniverseChoicePopup::Params{offer});
}

void ScreenNavigator::showShopBuildings() {
    openShop(game_, {.skipTo = ShopPageType::Buildings});
}

UniverseReboot ScreenNavigator::reboot() const {
    return {game_,
            game_.settings,
            game_.credits,
            game_.castle,
            game_.buildingClocks,
            game_.savedBuildings,
            game_.tuning.reboot};
}

}  // namespace taffyton
