/*
 * Shows a pretend full-screen ad, with one stored object for each screen name. A prepare answers
 * from the store or after a random delay, and displaying removes the object again, so each display
 * needs a fresh prepare. The view reports its close from onStop through the callback that init
 * saved, so init must come before the first display.
 */
#include "qzkivolibrary/ads/modules/QZDummyInterstitial.hpp"

#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/QZAdsConfig.hpp"
#include "qzkivolibrary/ads/modules/DummyAdView.hpp"
#include "qzkivolibrary/core/QZMath.hpp"

namespace qz {
namespace {

class InterstitialView final : public DummyAdView {
public:
    InterstitialView(const AdsContext& context, const std::string& screenName, std::function<void()> onClose)
        : DummyAdView(context), onClose_(std::move(onClose)) {
        const ScreenDimensions& screen = context.screen;
        const auto title = addDummyText(*this,
                                        {.text = "Dummy Interstitial Ad\n" + screenName,
                                         .fontSize = 40,
                                         .width = 0.8 * std::hypot(screen.screenWidth, screen.screenHeight),
                                         .align = engine::TextAlign::Center},
                                        screen.center());
        // Lays the title along the rising diagonal: a screen of 480 by 320 gives a text width of
        // about 461 and a turn of about -33.7 degrees.
        title->setRotation(-std::atan2(screen.screenHeight, screen.screenWidth) * kRadiansToDegrees);
    }

private:
    void onBackgroundTouched() override {
        // In the simulator a touch neither opens the page nor closes the ad.
        if (context().platform.simulator) return;
        context().engine.urls.open(context().config.homePage);
        gameObject_stop();
    }

    void onStop() override {
        DummyAdView::onStop();
        if (onClose_) onClose_();
    }

    std::function<void()> onClose_;
};

}  // namespace

bool QZDummyInterstitial::init(const Json&, const AdCallbacks& callbacks) {
    // Without interstitial callbacks the one saved earlier stays.
    if (callbacks.interstitial) onClose_ = callbacks.interstitial->close;
    return true;
}

void QZDummyInterstitial::prepareInterstitial(const std::string& screen, PrepareCallback callback) {
    if (const AdObjectPtr stored = getPreparedInterstitial(screen)) {
        callback(true, stored);
        return;
    }
    // Between 1.5 and 2.5 seconds. The screen is captured by value, as the caller's string may be
    // gone by then.
    context_.timers.after(context_.engine.random.integer(1500, 2500),
                          [this, screen, callback = std::move(callback)] {
                              const auto ad = std::make_shared<AdObject>();
                              ad->screen = screen;
                              storage_[screen] = ad;
                              callback(true, ad);
                          });
}

AdObjectPtr QZDummyInterstitial::getPreparedInterstitial(const std::string& screen) {
    const auto stored = storage_.find(screen);
    return stored == storage_.end() ? nullptr : stored->second;
}

void QZDummyInterstitial::displayInterstitial(const AdObjectPtr& ad, const std::string&) {
    // The ad must not be null and must name its screen, or value throws. That name decides which
    // entry goes, whatever screen is passed.
    const std::string screen = ad->screen.value();
    std::make_shared<InterstitialView>(context_, screen, onClose_)->gameObject_start();
    storage_.erase(screen);
}

bool QZDummyInterstitial::validateCache(const AdObjectPtr& ad) {
    // Removed as well as refused, so the next prepare makes a new ad instead of returning this
    // one.
    storage_.erase(ad->screen.value());
    return false;
}

}  // namespace qz
