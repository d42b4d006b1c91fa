/*
 * Builds the shop's main menu: three cards that turn to the Rides, Stands and Themes pages, an
 * offer to upgrade the castle, and a button for more games. buildContent makes each button through
 * a helper that pairs a function drawing its contents with one that answers the tap. The Rides and
 * Stands cards also ask their alerts whether to carry a notification mark. A new layout throws the
 * buttons away and builds them again, so whatever they show is read afresh from the castle and the
 * alerts.
 */
#include "taffyton/screens/shop/ContentPreShop.hpp"

#include <string>
#include <utility>

#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/services/web/QZMoreGames.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/progression/NewItemAlert.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"

namespace taffyton {
namespace {

// The cards stand at x = -110, 0 and 110; Stands is given no x and so keeps the middle.
constexpr double kCardSpacing = 110;
/// The buttons along the bottom are centred on the screen's edge, and show their pictures above it.
constexpr double kBottomPictureY = -34;

// Puts the label over the picture in one group. imageY moves the picture alone; the label's own y
// counts from the group's origin, so callers that shift the picture shift the label too.
engine::GroupPtr labelledContents(const qz::UiContext& ui, const qz::ImageStyle& image, double imageY,
                                  const qz::TextParams& label) {
    auto contents = buttonContents(ui, image, {0, imageY});
    contents->insert(ui.style.newText(label));
    return contents;
}

}  // namespace

/// One of the three large buttons.
struct ContentPreShop::Card {
    // The page that a tap turns to; it also decides whether the tutorial hears of the tap.
    ShopPageType opens;
    const qz::ImageStyle& image;
    std::string label;
    bool hasNewItems = false;
};

ContentPreShop::ContentPreShop(qz::QZContentStack& stack, const ScreenKit& kit, const ShopServices& shop)
    : ShopPage(stack, kit, ShopPageType::PreShop, "Shop - Main"), shop_(shop) {}

// Positions count from the middle of the screen, so the top edge is at -height / 2. On a screen
// 320 high the title bar sits at 60 - 160 = -100 and the bottom row at 160 - 7 = 153.
void ContentPreShop::buildContent(engine::Group& content) {
    const auto& buttons = shopStyles().button;
    const engine::Size screen = context().screen.size();
    addTitleBar(content, "Shop", 60 - screen.height / 2);

    buildingsButton_ = content.insert(
        newCard({ShopPageType::Buildings, buttons.buildings, "Rides", shop_.newBuildingAlert.check()}));
    buildingsButton_->setX(-kCardSpacing);
    standsButton_ = content.insert(
        newCard({ShopPageType::Stands, buttons.stands, "Stands", shop_.newStandAlert.check()}));
    content.insert(newCard({ShopPageType::Decorations, buttons.decorations, "Themes"}))->setX(kCardSpacing);

    const double bottom = screen.height / 2 - 7;  // the content rests that far below the middle
    // At the highest castle level there is nothing left to upgrade to, so the offer is left out.
    if (shop_.castle.level() < kMaxCastleLevel) content.insert(newUpgradeOffer())->setY(bottom);
    moreGamesButton_ = content.insert(newMoreGamesButton());
    moreGamesButton_->setPosition({screen.width / 2 - 52, bottom});
}

// The stored button pointers are replaced here. A reference taken earlier from one of the
// accessors still means the old button, so callers should ask again after a layout.
void ContentPreShop::layOutContent(engine::Group& content) {
    content.removeChildren();
    buildContent(content);
}

std::shared_ptr<qz::ButtonBasic> ContentPreShop::newCard(const Card& card) {
    // Reads the card by reference, and the cards passed in are temporaries, so this may run only
    // while newCard does. The tap handler below runs later and therefore copies the page.
    const auto contents = [&] {
        const ContentShopStylesheet& styles = shopStyles();
        auto group = labelledContents(context(), card.image, 0,
                                      {.label = card.label, .style = styles.text.buttonLabels, .y = 47});
        if (card.hasNewItems) {
            const engine::Size size = context().style.getImageSize(card.image).value();
            // Sets the mark 15 in from the picture's upper left corner: on a picture 100 by 80
            // that is (-35, -25) from its centre.
            group->insert(context().style.newImage(styles.image.notification))
                ->setPosition({15 - size.width / 2, 15 - size.height / 2});
        }
        return group;
    };
    const auto open = [this, page = card.opens](qz::QZButton& button) {
        context().audio.playSound(sounds().menu.buttonGeneric);
        turnTo(page);
        // The Themes card is not reported to the tutorial; only Rides and Stands are.
        if (page != ShopPageType::Decorations) shop_.tutorial.interactedWith(button.touchArea());
    };
    return newButton({.contents = contents, .onRelease = open});
}

std::shared_ptr<qz::ButtonBasic> ContentPreShop::newUpgradeOffer() {
    const auto contents = [this] {
        return labelledContents(context(), shopStyles().button.offerUpgrade, kBottomPictureY,
                                {.label = "Upgrade your castle\nto expand your park!",
                                 .style = shopStyles().text.upgradeLabel,
                                 .y = kBottomPictureY + 1,
                                 .width = 140,
                                 .align = qz::TextAlign::Center});
    };
    const auto goToCastle = [this] {
        context().audio.playSound(sounds().menu.buttonGeneric);
        // The camera signal waits until the shop has closed. The callback holds the bus alone and
        // not this page, which goes away with the shop.
        closeShop([&bus = context().bus] { bus.notify(kFocusOnCastle); });
    };
    return newButton({.contents = contents, .onRelease = goToCastle, .height = 136});
}

std::shared_ptr<qz::ButtonBasic> ContentPreShop::newMoreGamesButton() {
    const auto contents = [this] {
        return labelledContents(context(), shopStyles().button.moreGames, kBottomPictureY,
                                {.label = "More\nGames",
                                 .style = shopStyles().text.moreGames,
                                 .y = kBottomPictureY - 2,
                                 .width = 76,
                                 .align = qz::TextAlign::Center});
    };
    // Copies the services and refers to the kit's objects instead of capturing this, so the
    // handler does not lean on the page.
    const auto openMoreGames = [&rigs = context(), &sounds = sounds(), shop = shop_] {
        rigs.analytics.sendEventHit("Extra Features", "More Games", "Tapped More Games Button");
        // Has to come before the other games open, so that an interstitial still pending is
        // dropped first.
        shop.ads.ignorePendingInterstitial();
        rigs.audio.playSound(sounds.menu.buttonGeneric);
        shop.moreGames.open();
    };
    return newButton({.contents = contents, .onRelease = openMoreGames, .height = 118});
}

}  // namespace taffyton
