#pragma once

#include <stdexcept>

#include "playtest/Driver.hpp"
#include "taffyton/Game.hpp"
#include "taffyton/config/QZAdsConfig.hpp"

// For a game that was started with `options.game.adsUrl = kDebugAdNetworks`.

namespace taffyton::test {

/// Runs frames until a rewarded video is ready, which takes a moment after the start and after each video.
inline void waitForVideo(playtest::Driver& driver) {
    if (!driver.waitUntil([&] { return driver.game().library.ads.hasIncentivizedOfferAvailable(); }, 3000)) {
        throw std::runtime_error("no rewarded video became ready");
    }
}

/// Taps the close button of the interstitial or the video on screen, and lets its answer arrive.
inline void closeAd(playtest::Driver& driver) {
    const qz::ScreenDimensions& screen = driver.game().library.screen;
    driver.tap({screen.screenRight - 22, screen.screenTop + 22});
    driver.wait(30);
}

/// Both are for a video that has just begun.
inline void watchVideo(playtest::Driver& driver) {
    driver.wait(5200);
    closeAd(driver);
}
inline void skipVideo(playtest::Driver& driver) {
    driver.wait(300);
    closeAd(driver);
}

}  // namespace taffyton::test
