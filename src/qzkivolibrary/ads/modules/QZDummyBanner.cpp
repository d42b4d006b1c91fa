/*
 * Draws a placeholder banner straight onto the display and answers true before showBanner returns,
 * with nothing to load. Only a weak pointer to the group is kept, so hideBanner does nothing when
 * the group is already gone.
 */
#include "qzkivolibrary/ads/modules/QZDummyBanner.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/QZAdsConfig.hpp"
#include "qzkivolibrary/ads/modules/DummyAdView.hpp"

namespace qz {
namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 50;

}  // namespace

void QZDummyBanner::showBanner(engine::Vec2 position, std::optional<BannerAnchor> anchor, Answer callback) {
    // With an anchor of 0.5 and 1, a position of 400, 600 becomes 240, 550.
    if (anchor) position = position - engine::Vec2{anchor->dx * kWidth, anchor->dy * kHeight};
    const auto banner = context_.engine.display.create<engine::Group>();
    banner->setPosition(position);
    addDummyBackground(*banner, {0, 0, kWidth, kHeight},
                       [this] { context_.engine.urls.open(context_.config.homePage); });
    addDummyText(*banner, {.text = "Dummy Banner Ad", .fontSize = 30}, {kWidth / 2, kHeight / 2});
    banner_ = banner;
    callback(true);
}

void QZDummyBanner::hideBanner() {
    if (const auto banner = std::exchange(banner_, {}).lock()) banner->removeSelf();
}

}  // namespace qz
