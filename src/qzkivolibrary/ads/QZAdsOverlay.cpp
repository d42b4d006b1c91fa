/*
 * Builds a dimmed overlay with a close button in the bottom right corner and has `QZAds` show a
 * web view while it is open. Backdrop and button are made on creation, while the address is read
 * on each entry, from that entry's parameters. The web view belongs to `QZAds`, so closing has to
 * hide it separately from the overlay.
 */
#include "qzkivolibrary/ads/QZAdsOverlay.hpp"

#include <utility>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetButton.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"

namespace qz {
namespace {

constexpr double kBackdropOpacity = 190.0 / 255;
constexpr double kCloseButtonSize = 26;
constexpr double kCloseButtonInset = 5;
constexpr engine::Box kAdFrame = engine::Box::at({0, 0}, {320, 320});

}  // namespace

void QZAdsOverlay::define(const UiContext& ui, QZAds& ads, SceneManager& scenes) {
    // The factory keeps references, so all three objects must outlive the scene definition.
    scenes.defineScene(kSceneName,
                       [&ui, &ads, &scenes] { return std::make_shared<QZAdsOverlay>(ui, ads, scenes); });
}

void QZAdsOverlay::onCreate(const SceneEvent&) {
    const ScreenDimensions& screen = ui_.screen;
    const auto backdrop = view()->add<engine::Rect>(engine::Size{screen.screenWidth, screen.screenHeight});
    backdrop->setAnchor({0, 0});
    backdrop->setPosition({screen.screenLeft, screen.screenTop});
    backdrop->setFillColor(engine::kBlack);
    backdrop->setAlpha(kBackdropOpacity);

    // The game names no asset folder of its own, so the image is the library's.
    const std::string image = ui_.configQZ.libAssetsFolder + "QZClose_button.png";
    // Measured to the button's middle: 5 + 26 / 2 = 18 units in from the right and bottom edges,
    // which leaves a gap of 5.
    const double inset = kCloseButtonInset + kCloseButtonSize / 2;
    WidgetButtonOptions options{.id = "adsOverlayCloseBtn",
                                .x = screen.screenRight - inset,
                                .y = screen.screenBottom - inset,
                                .width = kCloseButtonSize,
                                .height = kCloseButtonSize,
                                .defaultFile = image,
                                .overFile = image};
    options.labelStyle.emboss = true;
    options.callbacks.onRelease = [this](const WidgetButtonEvent&) { close(); };
    view()->insert(ui_.widget.newButton(std::move(options)));
}

void QZAdsOverlay::onEnter(const SceneEvent& event) {
    // Null when the parameters hold no string; the ad is then requested with an empty address.
    const auto* url = event.paramsAs<std::string>();
    ads_.showFullWebView({.frame = kAdFrame, .url = url ? *url : std::string()});
}

void QZAdsOverlay::close() {
    ads_.hideFull();
    // Another overlay may have taken this one's place, and that one must stay open.
    if (scenes_.overlayName() == kSceneName) scenes_.hideOverlay();
}

}  // namespace qz
