#include "taffyton/screens/shop/ContentShopHub.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/screens/shop/ContentPreShop.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"
#include "taffyton/screens/shop/ShopEntries.hpp"
#include "taffyton/screens/shop/Signals.hpp"
#include "taffyton/screens/shop/TablePages.hpp"

namespace taffyton {
namespace {

/// From the middle of the screen, so that the table's cells stand on the counter whatever the screen's
/// height.
constexpr engine::Vec2 kCounterOffset{0, 150};
constexpr double kLockMargin = 4;

}  // namespace

ContentShopHub::ContentShopHub(qz::QZContentStack& stack, const GameContext& game, Params params)
    : ContentBase(stack, ScreenKit{game, game.stacks, game.sounds, game.screenNames}), game_(game) {
    locker_ = insert(qz::QZTouchLocker::newGlobalLocker(*this, game.screen, kLockMargin));
    addBackdrop();
    localStack_ = add<qz::QZContentStack>(game);
    gameObject_insert(*localStack_);

    // The park prepares only the sheets of the buildings that it holds; the pages draw those of all that
    // they offer.
    std::set<qz::SheetPaths> offered;
    for (const auto catalogue : {game.catalog.shopBuildings(), game.catalog.stands()}) {
        for (const ShopEntry& entry : listShopEntries(game.bus, game.castle, game.experience, catalogue))
            offered.insert(buildingSheet(entry.building));
    }
    for (const qz::SheetPaths& paths : offered) {
        qz::safeCall(game.errors,
                     [&] { offeredSheets_.push_back(game.sheets.newImageSheet(paths).imageSheet); });
    }

    const auto openFirstPage = [this, params] {
        if (isActive()) pushPage(params.skipTo, params.skipToParams);
    };
    fade_ = insertSkeleton({.json = "assets/Bases/ScreenAnimationFadeBlack.json",
                            .baseImageSheetFolder = "assets/ContentPopups/"},
                           {.onEnterComplete = openFirstPage});
    fade_->setPosition(game.screen.center());
}

void ContentShopHub::addBackdrop() {
    const GameContext& game = this->game();
    const std::size_t index = locker_->parent() ? 1 : 0;
    // On an upright screen the shop's wall goes on above and below the content area, over the park.
    const double height = std::max(game.screen.screenHeight, display().screen().window.height());
    background_ = game.style.newTiledTexturedImage(
        {.image = shopStyles().image.background, .width = game.screen.screenWidth + 2, .height = height + 2});
    insert(index, *background_);
    background_->setPosition(game.screen.center());
    counter_ = game.style.newTiledImage({.image = shopStyles().image.counter,
                                         .width = game.screen.screenWidth,
                                         .tiling = {.verticalTiles = 1, .constrainScale = true}});
    insert(index + 1, *counter_);
    counter_->setPosition(game.screen.center() + kCounterOffset);
    addWaferBelowCounter(index + 2);
}

// The counter's lower rows hold whole repeats of its wafer, so that they can go on down from its lower
// edge, on an upright screen, to the bottom of the window.
void ContentShopHub::addWaferBelowCounter(std::size_t index) {
    constexpr engine::Size kPicture{96, 112};
    constexpr double kRepeat = 48;
    wafer_.reset();
    const engine::Box counter = counter_->contentBounds();
    const double windowBottom = display().screen().window.yMax;
    const engine::TexturePtr picture = display().textures().load(shopStyles().image.counter.name);
    if (windowBottom <= counter.yMax || !picture) return;

    const double scale = counter.height() / kPicture.height;
    const double repeat = kRepeat * scale;
    const double height = std::ceil((windowBottom - counter.yMax) / repeat) * repeat;
    const auto wafer = engine::makeNode<engine::Rect>(
        display(), engine::Box{counter.xMin, counter.yMax, counter.xMax, counter.yMax + height});
    wafer->setFill(engine::TextureFill{.texture = picture,
                                       .region = {0, 1 - kRepeat / kPicture.height, 1, 1},
                                       .wrapX = engine::Wrap::Repeat,
                                       .wrapY = engine::Wrap::Repeat,
                                       .scale = {kPicture.width * scale / counter.width(), repeat / height}});
    insert(index, *wafer);
    wafer_ = wafer;
}

void ContentShopHub::layOut() {
    ContentBase::layOut();
    qz::QZTouchLocker::coverScreen(*locker_, game().screen, kLockMargin);
    background_->removeSelf();
    counter_->removeSelf();
    if (wafer_) wafer_->removeSelf();
    addBackdrop();
    fade_->setPosition(game().screen.center());
}

void ContentShopHub::pushPage(ShopPageType type, ShopPageParams params) {
    const qz::ScreenPtr page = [&]() -> qz::ScreenPtr {
        switch (type) {
            case ShopPageType::Buildings:
                return localStack_->pushContentAtIndex<ContentShopBuildings>(0, game(), params);
            case ShopPageType::Stands:
                return localStack_->pushContentAtIndex<ContentShopStands>(0, game(), params);
            case ShopPageType::Decorations:
                return localStack_->pushContentAtIndex<ContentShopDecorations>(0, game());
            case ShopPageType::PreShop: break;
        }
        return localStack_->pushContentAtIndex<ContentPreShop>(0, game());
    }();
    page->gameObject_start();
}

void ContentShopHub::onContentStart() {
    listenUntilStop(kShopExit, [this](Callback onClosed) { finish(std::move(onClosed)); });
    qz::QZNotification& bus = game().bus;
    bus.notify(kForceDeselect);
    bus.notify(kDontBuild);
    bus.notify(kFindCleared);
    bus.notify(kClearTokens);
    bus.notify(kShowHardCurrency);
    game().stacks.moveUiAbove(*game().stacks.shop);
}

void ContentShopHub::onContentStop() {
    qz::QZNotification& bus = game().bus;
    // The page that was to lift the lock may never have opened.
    qz::QZTouchLocker::unlockTouch(*game().stacks.ui);
    if (!bus.notify(kPopupCreditsHudIsAlive).empty()) bus.notify(kHideHardCurrency);
    game().stacks.moveUiAbove(*game().stacks.main);
    bus.notify(kUpdateShopAlert);

    const auto selected = bus.notify(kIsSomethingSelected);
    if (selected.empty() || !selected.front()) game().ads.showInterstitialIfNoCredits("ShopScreen");
}

void openShop(const GameContext& game, ContentShopHub::Params params) {
    if (game.stacks.shop->isEmpty()) game.stacks.shop->pushContentAndStart<ContentShopHub>(game, params);
}

void showWorkerHouseInShop(const GameContext& game) {
    constexpr ShopPageParams kFirstPage{.initialFocus = 0};
    const auto hub = game.stacks.shop->peekContent<ContentShopHub>();
    if (!hub) {
        lockCreditsDisplay(game.stacks, game.screen);
        return openShop(game, {.skipTo = ShopPageType::Buildings, .skipToParams = kFirstPage});
    }

    const auto pages = game.bus.notify(kShopQuery);
    if (!hub->isActive() || pages.empty() || !game.stacks.shopPopups->isEmpty()) return;
    pages.front()->turnToTable(ShopPageType::Buildings, kFirstPage);
}

bool shopTakesInput(const ContentStacks& stacks) {
    const auto hub = stacks.shop->peekContent<ContentShopHub>();
    if (!hub || !hub->isActive() || !stacks.shopPopups->isEmpty()) return false;
    const auto page = hub->localStack().peekContent<ShopPage>();
    return page && page->isActive();
}

}  // namespace taffyton
