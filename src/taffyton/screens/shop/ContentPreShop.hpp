/*
 * Declares the shop's main menu page, which fills itself with buttons through the ShopPage hooks.
 * Three of the buttons are kept and handed out by reference, so that code outside can find them,
 * while the rest belong only to the content group.
 */
#pragma once

#include <memory>
#include <string_view>

#include "taffyton/screens/shop/ShopPage.hpp"
#include "taffyton/screens/shop/ShopServices.hpp"

namespace taffyton {

/// The shop's main menu.
class ContentPreShop final : public ShopPage {
public:
    static constexpr std::string_view kPath = "Screens.ContentShop.ContentPreShop";

    ContentPreShop(qz::QZContentStack& stack, const ScreenKit& kit, const ShopServices& shop);

    // Both exist from the menu's start.
    [[nodiscard]] qz::ButtonBasic& buildingsButton() const { return *buildingsButton_; }
    // Follows the stored pointer without a check, so buildContent must have run first.
    [[nodiscard]] qz::ButtonBasic& standsButton() const { return *standsButton_; }
    [[nodiscard]] qz::ButtonBasic& moreGamesButton() const { return *moreGamesButton_; }

private:
    struct Card;

    void buildContent(engine::Group& content) override;
    /// It holds only buttons, and is built again.
    void layOutContent(engine::Group& content) override;
    // Dismissing the menu closes the whole shop, as there is no page behind it.
    void onDismiss() override { closeShop(); }

    [[nodiscard]] std::shared_ptr<qz::ButtonBasic> newCard(const Card& card);
    [[nodiscard]] std::shared_ptr<qz::ButtonBasic> newUpgradeOffer();
    [[nodiscard]] std::shared_ptr<qz::ButtonBasic> newMoreGamesButton();

    // Set by buildContent and replaced at each new layout.
    std::shared_ptr<qz::ButtonBasic> buildingsButton_;
    std::shared_ptr<qz::ButtonBasic> standsButton_;
    std::shared_ptr<qz::ButtonBasic> moreGamesButton_;
    ShopServices shop_;
};

}  // namespace taffyton
