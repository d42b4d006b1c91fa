#pragma once

#include <string>

#include "taffyton/screens/shop/ShopCell.hpp"
#include "taffyton/screens/shop/ShopEntries.hpp"

namespace taffyton {

struct GameContext;

/// Offers a worker house, a ride or a stand. A tap puts one into the park, to be paid for when it is placed,
/// or else tells why that cannot be.
class BuildingCell final : public ShopCell {
public:
    /// Marks the building as seen.
    BuildingCell(const GameContext& game, const ShopEntry& config, const qz::DragController& pager);

    [[nodiscard]] const ShopEntry& config() const { return config_; }

private:
    void onStart() override;
    void onTapped() override;
    void createBuilding();

    /// Whether a bigger castle could raise the limit.
    [[nodiscard]] bool limitCanGrow() const;
    [[nodiscard]] std::string countLabel() const;
    [[nodiscard]] engine::NodePtr newPriceButton() const;
    [[nodiscard]] const GameContext& game() const { return game_; }

    const GameContext& game_;  // the popups that it opens take it
    ShopEntry config_;
};

}  // namespace taffyton
