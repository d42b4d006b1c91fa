/*
 * Runs the shop's frame: the wall and counter behind its pages, the fade that brings it in, and
 * the stack on which the pages change. The constructor builds the backdrop and prepares the
 * building sheets, and the first page is pushed only once the fade has covered the park. Starting
 * the hub quietens the park and raises the credits display, and stopping it undoes this and may
 * show an interstitial. The free functions at the end open the hub, steer an open one to the
 * worker house, and tell whether it takes input.
 */
#include "taffyton/screens/shop/ContentShopHub.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Catalog.hpp"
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
// Passed both when the lock is made and when a new layout stretches it, so that the two cover the
// same area.
constexpr double kLockMargin = 4;

}  // namespace

// The order of insertion is the order of drawing: the lock lowest, then the backdrop, the pages,
// and the fade on top of them all.
ContentShopHub::ContentShopHub(qz::QZContentStack& stack, const ScreenKit& kit, ShopServices shop,
                               Params params)
    : ContentBase(stack, kit), shop_(shop) {
    const qz::SkeletalContext& rigs = kit.rigs;
    locker_ = insert(qz::QZTouchLocker::newGlobalLocker(*this, rigs.screen, kLockMargin));
    addBackdrop();
    localStack_ = add<qz::QZContentStack>(rigs);
    gameObject_insert(*localStack_);

    // The park prepares only the sheets of the buildings that it holds; the pages draw those of all that
    // they offer.
    std::set<qz::SheetPaths> offered;
    // Gathering the sheets in a set means that buildings sharing one sheet have it prepared once.
    for (const auto catalogue : {shop.catalog.shopBuildings(), shop.catalog.stands()}) {
        for (const ShopEntry& entry : listShopEntries(shop.park, shop.castle, shop.experience, catalogue))
            offered.insert(buildingSheet(entry.building));
    }
    for (const qz::SheetPaths& paths : offered) {
        // Each sheet has its own guarded call, so a failure with one does not keep the others from
        // being prepared.
        qz::safeCall(rigs.errors,
                     [&] { offeredSheets_.push_back(rigs.sheets.newImageSheet(paths).imageSheet); });
    }

    const auto openFirstPage = [this, params] {
        // The hub may have been told to close while it was fading in, and must not get a page
        // then.
        if (isActive()) pushPage(params.skipTo, params.skipToParams);
    };
    fade_ = insertSkeleton({.json = "assets/Bases/ScreenAnimationFadeBlack.json",
                            .baseImageSheetFolder = "assets/ContentPopups/"},
                           {.onEnterComplete = openFirstPage});
    fade_->setPosition(rigs.screen.center());
}

// Inserts wall, counter and wafer at fixed places in the child list, so that the pages and the
// fade stay above them. When it is called again the old nodes must be out of the list first.
void ContentShopHub::addBackdrop() {
    const qz::SkeletalContext& rigs = context();
    // The lock takes place 0 while it is in the tree; once it has been removed, the backdrop
    // starts at 0 itself.
    const std::size_t index = locker_->parent() ? 1 : 0;
    // On an upright screen the shop's wall goes on above and below the content area, over the park.
    const double height = std::max(rigs.screen.screenHeight, display().screen().window.height());
    // The extra 2 lets the wall reach 1 past the screen on each side, so that no edge of the park
    // shows.
    background_ = rigs.style.newTiledTexturedImage(
        {.image = shopStyles().image.background, .width = rigs.screen.screenWidth + 2, .height = height + 2});
    insert(index, *background_);
    background_->setPosition(rigs.screen.center());
    counter_ = rigs.style.newTiledImage({.image = shopStyles().image.counter,
                                         .width = rigs.screen.screenWidth,
                                         .tiling = {.verticalTiles = 1, .constrainScale = true}});
    insert(index + 1, *counter_);
    counter_->setPosition(rigs.screen.center() + kCounterOffset);
    addWaferBelowCounter(index + 2);
}

// The counter's lower rows hold whole repeats of its wafer, so that they can go on down from its lower
// edge, on an upright screen, to the bottom of the window.
void ContentShopHub::addWaferBelowCounter(std::size_t index) {
    constexpr engine::Size kPicture{96, 112};
    constexpr double kRepeat = 48;
    // Dropped before the early return below, so that a layout which needs no wafer does not keep
    // the old one.
    wafer_.reset();
    const engine::Box counter = counter_->contentBounds();
    const double windowBottom = display().screen().window.yMax;
    const engine::TexturePtr picture = display().textures().load(shopStyles().image.counter.name);
    if (windowBottom <= counter.yMax || !picture) return;

    const double scale = counter.height() / kPicture.height;
    const double repeat = kRepeat * scale;
    // Rounds up to whole repeats, so that the pattern is not squashed. With a scale of 1 and a gap
    // of 100, ceil(100 / 48) = 3 repeats give a height of 144, and the surplus falls below the
    // window.
    const double height = std::ceil((windowBottom - counter.yMax) / repeat) * repeat;
    const auto wafer = engine::makeNode<engine::Rect>(
        display(), engine::Box{counter.xMin, counter.yMax, counter.xMax, counter.yMax + height});
    // The region takes the lowest 48 of the picture's 112 rows, from about 0.57 down to 1. The
    // scale is the share of the rectangle that one repeat fills: 48 / 144, a third, in height, and
    // 96 / 480, a fifth, across a counter 480 wide.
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
    qz::QZTouchLocker::coverScreen(*locker_, context().screen, kLockMargin);
    // The old nodes go before addBackdrop, which overwrites the pointers to them and counts its
    // places from the start of the list.
    background_->removeSelf();
    counter_->removeSelf();
    if (wafer_) wafer_->removeSelf();
    addBackdrop();
    fade_->setPosition(context().screen.center());
}

// Place 0 is the bottom of the stack, so the new page lies under one that is still leaving. Themes
// and the main menu take no parameters, and any given for them are dropped.
void ContentShopHub::pushPage(ShopPageType type, ShopPageParams params) {
    const qz::ScreenPtr page = [&]() -> qz::ScreenPtr {
        switch (type) {
            case ShopPageType::Buildings:
                return localStack_->pushContentAtIndex<ContentShopBuildings>(0, kit(), shop_, params);
            case ShopPageType::Stands:
                return localStack_->pushContentAtIndex<ContentShopStands>(0, kit(), shop_, params);
            case ShopPageType::Decorations:
                return localStack_->pushContentAtIndex<ContentShopDecorations>(0, kit(), shop_);
            case ShopPageType::PreShop: break;
        }
        return localStack_->pushContentAtIndex<ContentPreShop>(0, kit(), shop_);
    }();
    // Pushing at an index does not start the page, so it is started here once it is in place.
    page->gameObject_start();
}

void ContentShopHub::onContentStart() {
    // The sender's callback goes on to finish, to be run when the hub has closed.
    listenUntilStop(kShopExit, [this](Callback onClosed) { finish(std::move(onClosed)); });
    qz::QZNotification& bus = context().bus;
    bus.notify(kForceDeselect);
    bus.notify(kDontBuild);
    bus.notify(kFindCleared);
    bus.notify(kClearTokens);
    bus.notify(kShowHardCurrency);
    kit().stacks.moveUiAbove(*kit().stacks.shop);
}

void ContentShopHub::onContentStop() {
    qz::QZNotification& bus = context().bus;
    // The page that was to lift the lock may never have opened.
    qz::QZTouchLocker::unlockTouch(*kit().stacks.ui);
    // notify returns the listeners' answers; an empty list means that no credits display is there
    // to hide.
    if (!bus.notify(kPopupCreditsHudIsAlive).empty()) bus.notify(kHideHardCurrency);
    kit().stacks.moveUiAbove(*kit().stacks.main);
    bus.notify(kUpdateShopAlert);

    const auto selected = bus.notify(kIsSomethingSelected);
    // Only a first answer of true holds the interstitial back, as when a building just chosen in
    // the shop still waits to be placed.
    if (selected.empty() || !selected.front()) shop_.ads.showInterstitialIfNoCredits("ShopScreen");
}

void openShop(const ScreenKit& kit, const ShopServices& shop, ContentShopHub::Params params) {
    if (kit.stacks.shop->isEmpty()) kit.stacks.shop->pushContentAndStart<ContentShopHub>(kit, shop, params);
}

void showWorkerHouseInShop(const ScreenKit& kit, const ShopServices& shop) {
    constexpr ShopPageParams kFirstPage{.initialFocus = 0};
    const auto hub = kit.stacks.shop->peekContent<ContentShopHub>();
    if (!hub) {
        // Locked before the hub opens, so that the counter cannot be tapped again while the shop
        // fades in. Should no page open to lift the lock, onContentStop does.
        lockCreditsDisplay(kit.stacks, kit.rigs.screen);
        return openShop(kit, shop, {.skipTo = ShopPageType::Buildings, .skipToParams = kFirstPage});
    }

    // Open pages answer this query, so an empty list means that the hub has not pushed its first
    // page yet.
    const auto pages = kit.rigs.bus.notify(kShopQuery);
    if (!hub->isActive() || pages.empty() || !kit.stacks.shopPopups->isEmpty()) return;
    pages.front()->turnToTable(ShopPageType::Buildings, kFirstPage);
}

bool shopTakesInput(const ContentStacks& stacks) {
    const auto hub = stacks.shop->peekContent<ContentShopHub>();
    if (!hub || !hub->isActive() || !stacks.shopPopups->isEmpty()) return false;
    // Null while the local stack is still empty, which counts as not taking input.
    const auto page = hub->localStack().peekContent<ShopPage>();
    return page && page->isActive();
}

}  // namespace taffyton
