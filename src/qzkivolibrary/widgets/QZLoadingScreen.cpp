/*
 * Covers the screen with a launch image and a bar that fills over a set time, then enters a scene
 * if one is waiting. gotoSceneWithLoading remembers the scene, puts up the screen and asks for the
 * scene to be loaded; the end of the bar's width tween, not the end of the load, leads to
 * onFilled, which enters it and takes the screen down. The display group and the tween handles are
 * held as members, so that showing again first clears what is there.
 */
#include "qzkivolibrary/widgets/QZLoadingScreen.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"

namespace qz {
namespace {

// The size is that of the upright image, before the rotation is applied. The file is just a view,
// so its text must outlive the entry; the ones here are literals.
struct LaunchImage {
    std::string_view file;
    engine::Size size;
    double rotation = 0;
};

constexpr LaunchImage kTall{"Default-568h@2x.png", {320, 568}};
constexpr LaunchImage kCommon{"Default.png", {320, 480}};
constexpr LaunchImage kPlain{"Default~iphone.png", {320, 480}};
constexpr LaunchImage kSharp{"Default@2x~iphone.png", {320, 480}};

// Works on a copy, so the shared constants stay upright. Turned by a quarter, a 320 by 568 image
// covers a screen 568 wide and 320 high.
LaunchImage turned(LaunchImage image) {
    image.rotation = -90;
    return image;
}

/// The launch images to try, in order, for the screen's shape and the device.
std::vector<LaunchImage> launchImages(const Platform& platform, const ScreenDimensions& screen, bool dense) {
    const bool androidLike = platform.android || platform.winphone;
    const bool phone = platform.ios && !platform.iPad;
    // The comparison is strict, so a square screen takes the upright images.
    if (screen.screenWidth > screen.screenHeight) {
        if (androidLike) {
            return screen.screenWidth > 480 ? std::vector{turned(kTall), turned(kCommon)}
                                            : std::vector{turned(kCommon)};
        }
        if (phone) {
            if (screen.screenWidth == 568) return {turned(kTall)};
            return {turned(dense ? kSharp : kPlain)};
        }
        // Reached by iPads and by any platform that is neither a phone nor Android-like, as are
        // the upright lists at the end.
        return {{dense ? "Default-Landscape@2x~ipad.png" : "Default-Landscape~ipad.png", {480, 360}}};
    }
    if (androidLike)
        return screen.screenHeight > 480 ? std::vector{kTall, kCommon, kPlain} : std::vector{kCommon, kPlain};
    if (phone) {
        if (screen.screenHeight == 568) return {kTall, kSharp};
        return {dense ? kSharp : kPlain};
    }
    constexpr engine::Size kUpright{360, 480};
    // The later entries are fallbacks, used when the ones before them cannot be had.
    if (dense) {
        return {{"Default-Portrait@2x~ipad.png", kUpright},
                {"Default@2x~ipad.png", kUpright},
                {"Default@2x~iphone.png", kUpright}};
    }
    return {{"Default-Portrait~ipad.png", kUpright},
            {"Default~ipad.png", kUpright},
            {"Default~iphone.png", kUpright}};
}

constexpr engine::Color kFrameGrey{0.86, 0.86, 0.86, 1};
constexpr engine::Color kTipGrey{0.29, 0.29, 0.29, 1};

}  // namespace

QZLoadingScreen::QZLoadingScreen(const UiContext& ui, SceneManager& scenes) : ui_(ui), scenes_(scenes) {}

QZLoadingScreen::~QZLoadingScreen() {
    if (group_ && !group_->isRemoved()) group_->removeSelf();
}

void QZLoadingScreen::gotoSceneWithLoading(const std::string& sceneName, const LoadingScreenParams& params,
                                           SceneOptions options) {
    // Other platforms go straight to the scene, without a loading screen, and params is not used.
    const Platform& platform = ui_.platform;
    if (!platform.ios && !platform.android && !platform.winphone) {
        scenes_.gotoScene(sceneName, options);
        return;
    }
    nextScene_ = sceneName;
    showLoadingScreen(params);
    // The options are moved into the member before loadScene reads them from there; onFilled hands
    // the same ones to gotoScene later.
    nextOptions_ = std::move(options);
    scenes_.loadScene(sceneName, true, nextOptions_);
}

void QZLoadingScreen::showLoadingScreen(const LoadingScreenParams& params) {
    // Clearing first keeps a second call from leaving the earlier group on the display. The
    // background is then added before the bar, which has to lie over it.
    hideLoadingScreen();
    group_ = ui_.engine.display.create<engine::Group>();
    addBackground();
    addBar(params);
}

void QZLoadingScreen::hideLoadingScreen() {
    // Makes a repeated call harmless, since the group pointer is reset at the end.
    if (!group_) return;
    fillWidth_.reset();
    fillX_.reset();
    fadeIn_.reset();
    // The group can have been removed from the display elsewhere while this pointer still held it.
    if (!group_->isRemoved()) group_->removeSelf();
    group_.reset();
}

void QZLoadingScreen::addBackground() {
    const ScreenDimensions& screen = ui_.screen;
    // A content scale of 0.5 or less selects the @2x files where there is a choice.
    const bool dense = ui_.engine.display.screen().contentScale.x <= 0.5;
    for (const LaunchImage& candidate : launchImages(ui_.platform, screen, dense)) {
        const auto image = ui_.sheets.imageFromFile(candidate.file, candidate.size);
        // The first image that loads is used. If none does, the bar appears without a background.
        if (!image) continue;
        group_->insert(image)->setPosition(screen.center());
        image->setRotation(candidate.rotation);
        return;
    }
}

void QZLoadingScreen::addBar(const LoadingScreenParams& params) {
    const ScreenDimensions& screen = ui_.screen;
    const auto bar = group_->add<engine::Group>();
    const engine::Vec2 centre{params.barX.value_or(screen.centerX),
                              params.barY.value_or(screen.centerY + 100)};

    // The frame is 4 wider and 5 higher than the 200 by 15 track placed over it, which leaves a
    // thin border showing.
    const auto frame = bar->add<engine::RoundedRect>(engine::Size{204, 20}, 8);
    frame->setFillColor(kFrameGrey);
    frame->setPosition(centre);
    bar->add<engine::RoundedRect>(engine::Size{200, 15}, 8)->setPosition(centre);
    const auto fill = bar->add<engine::RoundedRect>(engine::Size{10, 15}, 8);
    fill->setFillColor(kFrameGrey);
    fill->setPosition({centre.x - 98, centre.y});

    const auto tip = bar->add<engine::Text>(engine::TextOptions{
        .text = std::string(ui_.engine.random.pick(kTips)), .font = params.textFont, .fontSize = 11});
    tip->setFillColor(kTipGrey);
    tip->setPosition(centre);

    // Just the bar fades in; the background is there at once. The fill starts at the same moment,
    // so a loadTime under 250 ends before the fade does.
    bar->setAlpha(0);
    engine::Tweens& tweens = ui_.engine.tweens;
    fadeIn_ = tweens.start(*bar, engine::tracksTo(*bar, {.alpha = 1}), {.time = 250});
    // The fill is placed by its centre, so growing alone would spread it both ways. Width and x
    // must run over the same time: halfway through a linear run the width is 105 and x is 49 left
    // of the centre. Just one of the two tweens reports the end, so onFilled is called once.
    fillWidth_ = tweens.start(*fill, engine::tracksTo(*fill, {.width = 200}),
                              {.time = params.loadTime, .onComplete = [this] { onFilled(); }});
    fillX_ = tweens.start(*fill, engine::tracksTo(*fill, {.x = centre.x}), {.time = params.loadTime});
}

void QZLoadingScreen::onFilled() {
    // The scene is forgotten once entered, so that a bar shown later for itself enters nothing.
    if (const auto scene = std::exchange(nextScene_, std::nullopt)) {
        // The scene is entered while the loading screen is still up, and the screen is removed
        // after that. With no scene waiting, the full bar stays until hideLoadingScreen is called.
        scenes_.gotoScene(*scene, std::exchange(nextOptions_, {}));
        hideLoadingScreen();
    }
}

}  // namespace qz
