/*
 * Assembles the configuration object for the library from the game options, the device, the
 * outside services and the game's own tables. The tuning override is checked early, so a bad one
 * ends the call with an exception. The service addresses are read next, and the store page is
 * settled before they are copied into the library, ad and rating settings. The rating prompts are
 * handed over as a callback, because building them takes the tag tables, which arrive as its
 * argument.
 */
#include "taffyton/config/QZConfig.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/Economy.hpp"
#include "taffyton/config/GameOptions.hpp"
#include "taffyton/config/OutsideServices.hpp"
#include "taffyton/config/QZAdsConfig.hpp"
#include "taffyton/config/QZInteractionConfig.hpp"
#include "taffyton/config/QZLocalNotificationsConfig.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/config/Tuning.hpp"

namespace taffyton {
namespace {

/// A device that belongs to no store runs the Google build.
qz::QZStore storeOf(const engine::DeviceInfo& device) {
    // The match is exact: an empty name sets the google flag, while a name outside these four
    // leaves every flag false.
    return {.apple = device.store == "apple",
            .google = device.store == "google" || device.store.empty(),
            .amazon = device.store == "amazon",
            .microsoft = device.store == "microsoft"};
}

/// The page is told which game the player comes from.
std::string moreGamesPage(const std::string& url) {
    // An empty address means unset and must stay empty; with the parameter added it would pass for
    // a real one.
    if (url.empty()) return url;
    // "page" becomes "page?from=taffyton", while "page?a=1", which already has a query, becomes
    // "page?a=1&from=taffyton".
    return url + (url.find('?') == std::string::npos ? '?' : '&') + "from=taffyton";
}

void connectOutsideServices(qz::LibraryConfig& config, const OutsideServices& outside) {
    config.configQZ.appstoreID = outside.appstoreID;
    config.configQZ.androidBundle = outside.androidBundle;
    config.tags.containerIds = outside.tagManagerContainer;
    // Filled by position: the property ids and the Flurry keys have the same type, so swapping
    // them would still compile.
    config.analytics = {outside.analyticsPropertyId, outside.flurryKey, outside.analyticsUrl};
    config.storeRedirector = {outside.storePage, outside.amazonSite};
    config.moreGames = {moreGamesPage(outside.moreGamesUrl), outside.appStoreHost, outside.googlePlayHost};
    config.legalLinks = {outside.termsOfService, outside.privacyPolicy};
}

qz::QZRatingConfig ratingConfig() {
    return {.texts =
                {.title = "Rate Taffyton",
                 .message =
                     "If you enjoy playing Taffyton please support us by taking a minute to rate it. Thanks!",
                 .rateButton = "Let's do it!",
                 .rateLaterButton = "Not now.",
                 .rateCancelButton = "No, thanks."},
            .customEvents = {{"show", {1}}}};
}

/// A key of the tuning that has no shipped default is read by nothing, so it is a mistake: it stops the
/// start.
void checkTuning(const engine::Engine& engine, const qz::QZTagsManagerConfig& tags) {
    if (tags.overrides.empty()) return;
    qz::Json shipped = qz::Json::object();
    // Each file is laid over the ones before it, so a later file wins for a shared key. An absent
    // file is skipped.
    for (const std::string& fileName : tags.fileList) {
        if (const auto text = engine.files.readIfPresent(fileName, engine::Directory::Resources))
            shipped.merge_patch(qz::decodeJson(*text));
    }
    refuseUnreadTuning(shipped, qz::decodeJson(tags.overrides));
}

}  // namespace

qz::LibraryConfig libraryConfig(engine::Engine& engine, const GameOptions& options) {
    qz::LibraryConfig config;
    config.configQZ.debug = options.debug;
    config.store = storeOf(engine.device);
    config.tags.fileList = {"DefaultTagsData/Constants.json"};
    config.tags.overrides = options.tuningOverride;
    // Needs the file list and the override, so both are set above.
    checkTuning(engine, config.tags);
    config.settings = {{std::string(kCentralBuildingIndex), 1.0},
                       {std::string(kDuringRebootUniverseChoice), false}};
    config.version = {.version = 1};
    config.credits = startingCredits;
    config.highestCredits = {{std::string(kCentralBuildingLevel), kMaxCastleLevel}};
    config.products = productCatalogue;
    config.rating = ratingConfig();
    config.localNotifications = localNotificationsConfig();

    OutsideServices outside = OutsideServices::read(engine);
    // Has to come before the copy into the config and before the capture below, so that both go by
    // the same page. An empty option keeps the page from the build settings.
    if (!options.storePage.empty()) outside.storePage = options.storePage;
    connectOutsideServices(config, outside);
    config.ads = adsConfig(outside, options);
    // Captures a bool by value, because a reference to the local `outside` would dangle once this
    // function has returned.
    config.interactions = [hasStorePage = !outside.storePage.empty()](const qz::QZTagsManager& tags) {
        return interactionConfig(tags, hasStorePage);
    };
    return config;
}

}  // namespace taffyton
