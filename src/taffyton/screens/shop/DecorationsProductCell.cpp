/*
 * Shows one theme in the shop with a button that reads as a price, "Use" or "Remove". A tap buys
 * the theme if need be and then toggles it behind a loading popup, or opens the popup for too few
 * credits. Toggling first clears the mark on every listening theme cell through the bus, then
 * sends the new skin to the park and saves the choice. After each change refresh redraws the
 * button, the holder's colour and the check mark from selected_ and the product's state.
 */
#include "taffyton/screens/shop/DecorationsProductCell.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "qzkivolibrary/economy/QZProducts.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/saves/SavedBuildings.hpp"
#include "taffyton/screens/popups/GenericPopup.hpp"
#include "taffyton/screens/popups/NotEnoughCurrencyPopup.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"
#include "taffyton/screens/shop/Signals.hpp"

namespace taffyton {
namespace {

constexpr double kLabelY = -2;

qz::TextParams centredText(std::string_view label, const qz::TextStyle& style) {
    return {.label = std::string(label), .style = style, .width = 90, .align = qz::TextAlign::Center};
}

}  // namespace

// The button group and check mark are made before addButton, whose functions hand them over as
// they are. Keeping these same nodes lets refresh change the cell later without building its
// skeleton again.
DecorationsProductCell::DecorationsProductCell(const ScreenKit& screens, const Services& services,
                                               const Theme& theme, const qz::DragController& pager)
    : ShopCell(screens.rigs, screens.stacks),
      screens_(screens),
      services_(services),
      theme_(theme),
      product_(services.products.getProduct(theme.product)),
      selected_(services.settings.read<std::string>(kDecorationSkin) == theme.skeletonSkin),
      buttonGroup_(engine::makeNode<engine::Group>(display())),
      check_(screens.rigs.style.newImage(shopStyles().image.check)) {
    const ContentShopStylesheet& styles = shopStyles();
    const auto icon = engine::makeNode<engine::Group>(display());
    icon->insert(
        screens.rigs.style.newImage(qz::ImageStyle{std::string(theme.icon), styles.decorationsSheet}));
    icon->insert(check_)->setPosition({20, 20});

    addButton("ContentShopItemDecoration.json",
              {.group = {{"btbuy", [this](qz::QZSkeleton&) { return buttonGroup_; }}},
               .text = {{"text", centredText(theme.description, styles.text.cellDecorationsDescription)},
                        {"itemname", centredText(theme.title, styles.text.cellTile)}},
               .image = {{"icon", [icon] { return icon; }}}},
              pager);
    refresh();
}

void DecorationsProductCell::onStart() {
    // Reaches each started theme cell, the one that sends it included, so that at most one theme
    // is left marked.
    listenUntilStop(kUnselectThemeCells, [this] {
        selected_ = false;
        refresh();
    });
}

bool DecorationsProductCell::isBought() const {
    return services_.products.alreadyBoughtProduct(*product_);
}

// Goes by the product's state: an owned theme is toggled, an affordable one is bought and put on,
// and otherwise the popup names the credit of the first charge.
void DecorationsProductCell::onTapped() {
    const Sounds& sounds = screens_.sounds;
    qz::QZAudio& audio = screens_.rigs.audio;
    if (isBought()) {
        audio.playSound(sounds.menu.buttonGeneric);
        select();
    } else if (services_.products.hasEnoughChargedCredits(*product_)) {
        audio.playSound(sounds.purchase);
        services_.shop.buy(product_);
        // Asked again after buying, so that a purchase which did not go through does not put the
        // theme on.
        if (isBought()) select();
    } else {
        audio.playSound(sounds.menu.buttonGeneric);
        screens_.stacks.shopPopups->pushContentAndStart<NotEnoughCurrencyPopup>(
            screens_, services_.ads, services_.videoOffers, services_.credits, services_.videoOfferTuning,
            NotEnoughCurrencyPopup::Params{.credit = product_->charges().front().name});
    }
}

// The theme changes only once the popup has fully entered, so that the player does not watch the
// park's buildings change skin.
void DecorationsProductCell::select() {
    qz::QZContentStack& popups = *screens_.stacks.shopPopups;
    // Holds the cell weakly, since the page may be gone by the time the popup has entered; then
    // the popup still closes and nothing is toggled.
    const auto onCovered = [&popups, weakCell = engine::weakFrom(*this)] {
        // Asked first, so that no error below can leave it up; its exit begins in the next frame.
        if (const auto popup = popups.peekContent<LoadingPopup>()) popup->finish();
        if (const auto cell = weakCell.lock()) cell->toggleTheme();
    };
    popups.pushContentAndStart<LoadingPopup>(
        screens_, LoadingPopup::Params{.callbacks = {.onEnterComplete = onCovered}});
}

void DecorationsProductCell::toggleTheme() {
    // Must be read before the signal, which clears selected_ in this cell too. With the theme on,
    // it goes true, false, then !true = false, and the park gets the empty skin; with it off, it
    // ends as true and the theme's skin is sent.
    const bool wasSelected = selected_;
    screens_.rigs.bus.notify(kUnselectThemeCells);
    selected_ = !wasSelected;
    const std::string_view skin = selected_ ? theme_.skeletonSkin : kEmptySkin;
    {
        // Every building takes the theme in the one write of the layout, before the choice is noted.
        const auto held = services_.savedBuildings.holdWrites();
        screens_.rigs.bus.notify(kSkinChanged, skin);
    }
    // The constructor compares this setting with the theme's skin to find out whether it is on, so
    // taking a theme off saves the empty skin.
    services_.settings.write(kDecorationSkin, std::string(skin));
    // The signal's listener has already drawn this cell as not selected, so it has to be drawn
    // again with the final state.
    refresh();
}

void DecorationsProductCell::refresh() {
    const ContentShopStylesheet& styles = shopStyles();
    const bool bought = isBought();
    // False for an owned theme whatever its price, so its holder is blue and its button green. A
    // theme not yet bought has both in purple for gems and both in green otherwise.
    const bool costsGems = !bought && product_->chargedCreditsOfType(kCreditHardCurrency) > 0;
    const engine::Color& priceColor = costsGems ? colors::kHolderPurple : colors::kHolderGreen;
    setHolderColor(bought ? colors::kHolderBlue : priceColor);
    check_->setVisible(selected_);

    // Emptied first, or the new label would lie over the old price.
    buttonGroup_->removeChildren();
    buttonGroup_->insert(
        screens_.rigs.style.newImage(costsGems ? styles.button.purple : styles.button.green));
    if (!bought) return showPrice();
    buttonGroup_->insert(screens_.rigs.style.newText(
        {.label = selected_ ? "Remove" : "Use", .style = styles.text.priceCredit, .y = kLabelY}));
}

void DecorationsProductCell::showPrice() {
    // Without a charge there is no price to show, and front() must not be called on an empty list.
    if (product_->charges().empty()) return;
    const qz::CreditEntry& price = product_->charges().front();
    // Amount and icon meet near the middle of the button: the number is anchored at its right end
    // and grows leftwards from 0, and the icon starts at 2. Held to 40 wide, a long number covers
    // -40 to 0.
    const auto amount =
        buttonGroup_->insert(screens_.rigs.style.newText({.label = fmt::format("{}", price.quantity),
                                                          .style = shopStyles().text.buttonLabels,
                                                          .y = kLabelY,
                                                          .anchorX = 1}));
    squeezeTo(*amount, 40);
    const auto icon = buttonGroup_->insert(screens_.rigs.style.newImage(shopStyles().iconOf(price.name)));
    icon->setAnchorX(0);
    icon->setPosition({2, -1});
}

}  // namespace taffyton
