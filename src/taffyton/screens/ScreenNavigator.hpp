#pragma once

#include "taffyton/common/Navigator.hpp"

namespace taffyton {

struct GameContext;

/// Knows which screen each request means, and the stack that it goes on.
class ScreenNavigator final : public Navigator {
public:
    explicit ScreenNavigator(const GameContext& game) : game_(game) {}

    void showNotEnoughCurrency(std::string_view credit) override;
    void showNotEnoughWorkers() override;
    void showCastleUpgraded(int level) override;
    void showMaxLevelReached() override;
    void showLevelUp(int level) override;
    void showClosingNews() override;
    void showRebootChoiceUnder(const qz::Screen& leaving, WorldOffer offer) override;
    void showShopBuildings() override;

private:
    const GameContext& game_;
};

}  // namespace taffyton
