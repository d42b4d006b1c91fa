#pragma once

#include <string_view>

#include "taffyton/config/CentralConfig.hpp"

namespace qz {
class Screen;
}

namespace taffyton {

class Building;
struct NewsRecord;

/// Opens screens for the folders that lie beneath them, and so cannot name their classes.
class Navigator {
public:
    virtual ~Navigator() = default;

    // Each goes on the popups' stack.
    virtual void showNotEnoughCurrency(std::string_view credit) = 0;
    virtual void showNotEnoughWorkers() = 0;
    virtual void showCastleUpgraded(int level) = 0;
    virtual void showMaxLevelReached() = 0;
    /// With the level-up sound.
    virtual void showLevelUp(int level) = 0;
    /// The last news of the current world.
    virtual void showClosingNews() = 0;
    virtual void showNews(const NewsRecord& record) = 0;
    /// What starting the park anew costs and earns.
    virtual void showStartOver() = 0;
    /// The choice of the next world.
    virtual void showRebootChoice(WorldOffer offer) = 0;
    /// The paint workshop, for a paintable building.
    virtual void showPaintWorkshop(Building& building) = 0;
    virtual void showSettings() = 0;
    /// The pages that explain the game.
    virtual void showHowToPlay() = 0;

    /// Beneath a screen that is leaving, on its stack.
    virtual void showRebootChoiceUnder(const qz::Screen& leaving, WorldOffer offer) = 0;

    /// Opens the shop on its main menu.
    virtual void showShop() = 0;
    /// Opens the shop on its Rides page.
    virtual void showShopBuildings() = 0;
    /// Brings up the first table page of the Rides, where the worker house is, whether the shop is closed or
    /// on any page.
    virtual void showWorkerHouseInShop() = 0;
};

}  // namespace taffyton
