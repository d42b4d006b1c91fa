#pragma once

#include <memory>

#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/ScreenKit.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/ShopServices.hpp"

namespace taffyton {

class UniverseReboot;
struct GameContext;

/// Knows which screen each request means, and the stack that it goes on. It is where the screens and popups
/// are built: each takes the kit and, of the game's services, those that it uses itself.
class ScreenNavigator final : public Navigator, private ShopCells {
public:
    ScreenNavigator(const GameContext& game, const ScreenKit& kit);

    void showNotEnoughCurrency(std::string_view credit) override;
    void showNotEnoughWorkers() override;
    void showCastleUpgraded(int level) override;
    void showMaxLevelReached() override;
    void showLevelUp(int level) override;
    void showClosingNews() override;
    void showNews(const NewsRecord& record) override;
    void showStartOver() override;
    void showRebootChoice(WorldOffer offer) override;
    void showPaintWorkshop(Building& building) override;
    void showSettings() override;
    void showHowToPlay() override;
    void showRebootChoiceUnder(const qz::Screen& leaving, WorldOffer offer) override;
    void showShop() override;
    void showShopBuildings() override;
    void showWorkerHouseInShop() override;

    /// Pushes the hub on the shop's stack, unless one is there already.
    void openShop(ContentShopHub::Params params = {}) const;

private:
    [[nodiscard]] std::shared_ptr<ShopCell> newBuildingCell(const ShopEntry& entry,
                                                            const qz::DragController& pager) const override;
    [[nodiscard]] std::shared_ptr<ShopCell> newThemeCell(const Theme& theme,
                                                         const qz::DragController& pager) const override;
    [[nodiscard]] UniverseReboot reboot() const;

    const GameContext& game_;
    const ScreenKit kit_;
    const ShopServices shop_;
};

}  // namespace taffyton
