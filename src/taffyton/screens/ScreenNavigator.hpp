#pragma once

#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/ScreenKit.hpp"

namespace taffyton {

struct GameContext;
class UniverseReboot;

/// Knows which screen each request means, and the stack that it goes on. It is where the screens and popups
/// are built: each takes the kit and, from the game's services, what it alone uses.
class ScreenNavigator final : public Navigator {
public:
    ScreenNavigator(const GameContext& game, const ScreenKit& kit) : game_(game), kit_(kit) {}

    void showNotEnoughCurrency(std::string_view credit) override;
    void showNotEnoughWorkers() override;
    void showCastleUpgraded(int level) override;
    void showMaxLevelReached() override;
    void showLevelUp(int level) override;
    void showClosingNews() override;
    void showStartOver() override;
    void showRebootChoice(WorldOffer offer) override;
    void showPaintWorkshop(Building& building) override;
    void showRebootChoiceUnder(const qz::Screen& leaving, WorldOffer offer) override;
    void showShopBuildings() override;

private:
    [[nodiscard]] UniverseReboot reboot() const;

    const GameContext& game_;
    const ScreenKit kit_;
};

}  // namespace taffyton
