/*
 * Turns each request of the Navigator interface into a push of one screen or popup, handing it the
 * kit and the services it needs from the game context. Most requests go on the popup stack; the
 * shop ones go through free functions that take the kit and shop_, and one goes under a screen
 * that is leaving. The object also serves the shop as its ShopCells, making cells for buildings
 * and themes on demand. It keeps no record of what it has opened.
 */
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
#include "taffyton/screens/settings/ContentSettings.hpp"
#include "taffyton/screens/shop/BuildingCell.hpp"
#include "taffyton/screens/shop/DecorationsProductCell.hpp"
#include "taffyton/screens/tutorial/ContentTutorial.hpp"

namespace taffyton {

// `game` is kept by reference and has to outlive this object, while the kit is copied. shop_ is
// filled from `game` here and now, whereas the show methods look up game_ at each call. Passing
// *this as `cells` works although ShopCells is a private base, because the conversion is made
// inside the class; it is how the shop gets back to newBuildingCell and newThemeCell.
ScreenNavigator::ScreenNavigator(const GameContext& game, const ScreenKit& kit)
    : game_(game),
      kit_(kit),
      shop_{.ads = game.ads,
            .moreGames = game.moreGames,
            .catalog = game.catalog,
            .castle = game.castle,
            .experience = game.experience,
            .park = game.park,
            .newBuildingAlert = game.newBuildingAlert,
            .newStandAlert = game.newStandAlert,
            .tutorial = game.tutorial,
            .cells = *this} {}

void ScreenNavigator::showNotEnoughCurrency(std::string_view credit) {
    kit_.stacks.popups->pushContentAndStart<NotEnoughCurrencyPopup>(
        kit_, game_.ads, game_.videoOffers, game_.credits, game_.tuning.videoOffers,
        NotEnoughCurrencyPopup::Params{.credit = credit});
}

void ScreenNavigator::showNotEnoughWorkers() {
    kit_.stacks.popups->pushContentAndStart<NotEnoughWorkersPopup>(
        kit_, game_.ads, game_.videoOffers, game_.tuning.videoOffers, game_.products, game_.shop,
        game_.credits, game_.navigator, game_.park);
}

void ScreenNavigator::showCastleUpgraded(int level) {
    kit_.stacks.popups->pushContentAndStart<CastleUpgradedPopup>(kit_, game_.ads, game_.castle,
                                                                 CastleUpgradedPopup::Params{.level = level});
}

void ScreenNavigator::showMaxLevelReached() {
    kit_.stacks.popups->pushContentAndStart<MaxLevelReachedPopup>(kit_, game_.ads, game_.navigator);
}

// The sound is started here, before the popup is pushed, and comes on top of any that the popup
// plays itself.
void ScreenNavigator::showLevelUp(int level) {
    kit_.rigs.audio.playSound(kit_.sounds.building.levelUp);
    kit_.stacks.popups->pushContentAndStart<XPLevelUpPopup>(kit_, game_.ads, game_.navigator,
                                                            XPLevelUpPopup::Params{.level = level});
}

// Picks the closing record for the world that the castle is in at the moment of the call, then
// opens the same screen as showNews.
void ScreenNavigator::showClosingNews() {
    kit_.stacks.popups->pushContentAndStart<ContentNews>(
        kit_, game_.interactions, game_.navigator, game_.events.newsTable().closing(game_.castle.world()));
}

void ScreenNavigator::showNews(const NewsRecord& record) {
    kit_.stacks.popups->pushContentAndStart<ContentNews>(kit_, game_.interactions, game_.navigator, record);
}

// This popup gets the navigator but no UniverseReboot; that goes to the choice popup, which
// showRebootChoice opens.
void ScreenNavigator::showStartOver() {
    kit_.stacks.popups->pushContentAndStart<RebootUniversePopup>(
        kit_, game_.ads, game_.tuning.reboot, game_.castle, game_.settings, game_.navigator);
}

// Each call makes a new UniverseReboot for its popup, so nothing of an earlier choice is carried
// into the next one.
void ScreenNavigator::showRebootChoice(WorldOffer offer) {
    kit_.stacks.popups->pushContentAndStart<RebootUniverseChoicePopup>(
        kit_, reboot(), game_.events, RebootUniverseChoicePopup::Params{offer});
}

void ScreenNavigator::showPaintWorkshop(Building& building) {
    kit_.stacks.popups->pushContentAndStart<PaintPopup>(kit_, game_.ads, game_.videoOffers, game_.products,
                                                        game_.shop, game_.credits, game_.navigator,
                                                        PaintPopup::Params{.building = building});
}

void ScreenNavigator::showSettings() {
    kit_.stacks.popups->pushContentAndStart<ContentSettings>(kit_, game_.ads, game_.localNotifications,
                                                             game_.rateDialogue, game_.feedback,
                                                             game_.legalLinks, game_.tuning.menus);
}

void ScreenNavigator::showHowToPlay() {
    kit_.stacks.popups->pushContentAndStart<ContentTutorial>(kit_, game_.ads);
}

// Uses the stack that `leaving` is on, not the popup stack, and puts the choice beneath it, so
// that it is already there when `leaving` goes. `leaving` must therefore still be on a stack, as
// it is while the callback of ContentBase::finish runs.
void ScreenNavigator::showRebootChoiceUnder(const qz::Screen& leaving, WorldOffer offer) {
    leaving.currentContentStack()->pushUnderContentAndStart<RebootUniverseChoicePopup>(
        leaving, kit_, reboot(), game_.events, RebootUniverseChoicePopup::Params{offer});
}

// Passes default Params and so asks for no particular page, unlike showShopBuildings.
void ScreenNavigator::showShop() {
    openShop();
}

void ScreenNavigator::showShopBuildings() {
    openShop({.skipTo = ShopPageType::Buildings});
}

void ScreenNavigator::showWorkerHouseInShop() {
    // The qualification is needed: inside the class the plain name finds this method, which takes
    // no arguments, and the call would not compile. openShop below needs it for the same reason.
    taffyton::showWorkerHouseInShop(kit_, shop_);
}

void ScreenNavigator::openShop(ContentShopHub::Params params) const {
    taffyton::openShop(kit_, shop_, params);
}

// Makes a new cell at every call and keeps no pointer to it, so the caller decides how long it
// lives. The services are listed by position and have to follow the order of the fields in
// BuildingCell::Services.
std::shared_ptr<ShopCell> ScreenNavigator::newBuildingCell(const ShopEntry& entry,
                                                           const qz::DragController& pager) const {
    return std::make_shared<BuildingCell>(
        kit_,
        BuildingCell::Services{game_.ads, game_.tutorial, game_.park, game_.castle, game_.newBuildingAlert,
                               game_.newStandAlert},
        entry, pager);
}

// Themes need more than buildings do: the products, shop, credits and video offers, and
// savedBuildings besides. The fields are named here, and C++ requires them in the order of their
// declaration.
std::shared_ptr<ShopCell> ScreenNavigator::newThemeCell(const Theme& theme,
                                                        const qz::DragController& pager) const {
    return std::make_shared<DecorationsProductCell>(
        kit_,
        DecorationsProductCell::Services{.products = game_.products,
                                         .shop = game_.shop,
                                         .settings = game_.settings,
                                         .savedBuildings = game_.savedBuildings,
                                         .ads = game_.ads,
                                         .videoOffers = game_.videoOffers,
                                         .credits = game_.credits,
                                         .videoOfferTuning = game_.tuning.videoOffers},
        theme, pager);
}

// Returned by value, so each caller has its own. The header only declares UniverseReboot, which is
// why its full definition has to be included here, where one is built.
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
