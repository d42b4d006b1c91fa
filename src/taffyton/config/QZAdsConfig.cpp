/*
 * Gives the library its ad settings, with an ad address under each of the four store keys even
 * when the build has none.
 */
#include "taffyton/config/QZAdsConfig.hpp"

#include <string>

#include "taffyton/config/Credits.hpp"
#include "taffyton/config/GameOptions.hpp"
#include "taffyton/config/OutsideServices.hpp"

namespace taffyton {

qz::QZAdsConfig adsConfig(const OutsideServices& outside, const GameOptions& options) {
    qz::QZAdsConfig config{
        .urls = outside.adsUrl, .noAdsCredit = std::string(kCreditNoAds), .homePage = outside.homePage};
    const auto& keys = qz::defaultMappings::ads;
    for (const auto key : {keys.apple, keys.google, keys.amazon, keys.microsoft}) {
        std::string& url = config.urls[std::string(key)];
        // Runs before the fallback, so the bundled document is used only where the option and the
        // store's own address are both empty.
        if (!options.adsUrl.empty()) url = options.adsUrl;
        if (url.empty()) url = kNoAdNetworks;
    }
    return config;
}

}  // namespace taffyton
