/*
 * Sets a page into an animated screen rig and takes it away again. The rig's "shopcontent" slot
 * calls the subclass's buildContent, which adds a title bar and buttons through the helpers here.
 * The ways out, replaceWith, turnTo and closeShop, all go through finish, and leave the next step
 * to its callback. The credits display is locked before replaceWith and closeShop finish, and
 * unlocked when a page has entered.
 */
#include "taffyton/screens/shop/ShopPage.hpp"

#include <utility>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"
#include "taffyton/screens/shop/Signals.hpp"

namespace taffyton {
namespace {

constexpr engine::Vec2 kBelowMiddle{0, 10};

}  // namespace

ShopPage::ShopPage(qz::QZContentStack& stack, const ScreenKit& kit, ShopPageType type, std::string screenName)
    : ContentBase(stack, kit), type_(type), screenName_(std::move(screenName)) {
    qz::SkeletonConfig rig{.json = "assets/Bases/ScreenAnimationShop.json",
                           .baseImageSheetFolder = "assets/ContentPopups/"};
    // The slot's group is returned to the rig, and the page keeps a weak pointer to it. That
    // pointer is set before buildContent runs, so it is already good while the subclass builds.
    rig.customAttachmentConfigs.group["shopcontent"] = [this](qz::QZSkeleton&) {
        auto content = engine::makeNode<engine::Group>(display());
        content_ = content;
        buildContent(*content);
        return content;
    };
    // Captures the stacks and not the page; this is the counterpart of lockCreditsDisplay, and
    // names the same stacks.ui.
    const auto unlockCreditsDisplay = [&stacks = kit.stacks] { qz::QZTouchLocker::unlockTouch(*stacks.ui); };
    rig_ = insertSkeleton(std::move(rig), {.onEnterComplete = unlockCreditsDisplay});
    rig_->setPosition(kit.rigs.screen.center() - kBelowMiddle);
}

void ShopPage::layOut() {
    ContentBase::layOut();
    rig_->setPosition(context().screen.center() - kBelowMiddle);
    // The pointer is empty until the rig has asked for its content, so a change of size before
    // then just moves the rig, and buildContent later sees the new size.
    if (const auto content = content_.lock()) layOutContent(*content);
}

void ShopPage::onContentStart() {
    // Paired with the pop in onContentStop, which must name the same screen.
    kit().screenNames.pushScreenName(screenName_);
    listenUntilStop(kShopQuery, [this] { return this; });
}

void ShopPage::onContentStop() {
    kit().screenNames.popScreenName(screenName_);
}

engine::GroupPtr ShopPage::addTitleBar(engine::Group& content, std::string title, double y) {
    const ContentShopStylesheet& styles = shopStyles();
    const double width = context().screen.screenWidth;
    auto bar = content.add<engine::Group>();
    bar->setY(y);
    const auto awning =
        bar->insert(context().style.newTiledImage({.image = styles.image.titleBar,
                                                   .width = width,
                                                   .tiling = {.verticalTiles = 1, .constrainScale = true}}));
    // The awning's canvas runs up past the top of the content area, into sight on an upright screen: there it
    // fades into the wall instead of ending in an edge.
    constexpr double kFade = 48;
    constexpr engine::Color kPlum = colors::kDarkPurple;
    const double top = -awning->height() / 2;
    // With an awning 60 high, top is -30 and the fade runs from -78 to -29, overlapping the awning
    // by one unit so that no seam shows. It starts from the same plum at alpha 0, so the opacity
    // changes and the hue does not.
    bar->add<engine::Rect>(engine::Box{-width / 2, top - kFade, width / 2, top + 1})
        ->setFill(engine::GradientFill{.from = {kPlum.r, kPlum.g, kPlum.b, 0}, .to = kPlum});
    bar->insert(context().style.newText({.label = std::move(title), .style = styles.text.header, .y = -2}));

    const auto close = [this] {
        context().audio.playSound(sounds().menu.buttonClose);
        closeShop();
    };
    bar->insert(newButton({.contents = buttonBuilder(context(), styles.button.close), .onRelease = close}))
        ->setX(width / 2 - 30);
    return bar;
}

std::shared_ptr<qz::ButtonBasic> ShopPage::newButton(qz::ButtonBasicConfig config) const {
    // Wraps the caller's action in a check made at each release. The action is moved out of the
    // config and called without a test for empty, so the config must bring one.
    config.onRelease = [&stacks = kit().stacks, action = std::move(config.onRelease)](
                           qz::QZButton& button, const engine::TouchEvent& event) {
        if (shopTakesInput(stacks)) action(button, event);
    };
    return qz::ButtonBasic::create(context(), std::move(config));
}

void ShopPage::replaceWith(ShopPageType next, Params params) {
    // The lock comes before finishing, so that it covers the whole change; the next page's
    // onEnterComplete releases it.
    lockCreditsDisplay(kit().stacks, context().screen);
    turnTo(next, params);
}

void ShopPage::turnTo(ShopPageType next, Params params) {
    // The callback holds the stacks and copies of its arguments, not the page, so it does not
    // depend on the page still being there. If the hub is no longer the shop stack's content, no
    // page is opened.
    finish([&stacks = kit().stacks, next, params] {
        if (const auto hub = stacks.shop->peekContent<ContentShopHub>()) hub->pushPage(next, params);
    });
}

void ShopPage::closeShop(Callback onClosed) {
    lockCreditsDisplay(kit().stacks, context().screen);
    // The hub is told to exit after this page has finished, and onClosed is handed on with the
    // signal rather than called here.
    finish([&bus = context().bus, onClosed = std::move(onClosed)] { bus.notify(kShopExit, onClosed); });
}

void lockCreditsDisplay(const ContentStacks& stacks, const qz::ScreenDimensions& screen) {
    qz::QZTouchLocker::lockGlobalTouch(*stacks.ui, screen, 4);
}

}  // namespace taffyton
