#pragma once

#include "qzkivolibrary/economy/Product.hpp"
#include "taffyton/config/Themes.hpp"
#include "taffyton/screens/shop/ShopCell.hpp"

namespace taffyton {

struct GameContext;

/// Sells a theme, and from then on puts it on the park or takes it off.
class DecorationsProductCell final : public ShopCell {
public:
    /// `theme` is one of `kThemes`.
    DecorationsProductCell(const GameContext& game, const Theme& theme, const qz::DragController& pager);

private:
    void onStart() override;
    void onTapped() override;
    /// Switches the theme on or off behind the loading popup.
    void select();
    void toggleTheme();
    void refresh();
    void showPrice();
    [[nodiscard]] bool isBought() const;
    [[nodiscard]] const GameContext& game() const { return game_; }

    const GameContext& game_;  // the popups that it opens take it
    const Theme& theme_;
    qz::ProductPtr product_;
    bool selected_;
    engine::GroupPtr buttonGroup_;
    engine::NodePtr check_;
};

}  // namespace taffyton
