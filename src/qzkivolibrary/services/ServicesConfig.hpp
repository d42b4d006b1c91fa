#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"

// An address or a key that is left empty is unset: nothing is contacted for it.

namespace qz {

/// The tables are keyed "iOS", "android", "amazon" and "microsoft".
struct QZAnalyticsConfig {
    /// Without the table there is no sampling, and the ways the app was opened go unreported.
    std::optional<PerStoreTable<std::string>> propertyId{};
    std::optional<PerStoreTable<std::string>> flurry{};
    /// Of the sampling document.
    std::string url{};
};

/// Where the player is sent when the platform shows no store popup.
struct QZStoreRedirectorConfig {
    /// The app's page on the web. Setting it makes rating possible on any platform.
    std::string storePage{};
    /// The scheme and host of the Amazon store, for Amazon builds.
    std::string amazonSite{};
};

/// The texts of the rating screen, each a localisation key or a plain text. An empty one is unset.
struct RateAlert {
    std::string title{};  ///< never shown
    std::string message{};
    std::string rateButton{};
    std::string rateLaterButton{};
    std::string rateCancelButton{};
};

struct QZRatingConfig {
    /// They stand in for whatever a rating screen's caller leaves unset.
    RateAlert texts{};
    std::optional<int> daysToPrompt{};
    std::optional<int> usesToPrompt{};
    /// For each event, the counts or values at which it prompts.
    std::map<std::string, std::vector<double>, std::less<>> customEvents{};
};

struct QZMoreGamesConfig {
    std::string url{};
    /// Links to these web hosts leave the page for the store's own app.
    std::string appStoreHost{};
    std::string googlePlayHost{};
};

/// Base addresses, to which the app and the locale are appended.
struct QZLegalLinksConfig {
    std::string termsOfService{};
    std::string privacyPolicy{};
};

/// The whole hours `from` <= hour < `to` of the local day.
struct TimeWindow {
    int from = 0;
    int to = 24;
    /// Drops a notification that falls outside, instead of moving it to the next opening.
    bool dontReschedule = false;
};

struct NotificationOptions {
    std::string alert{};
    std::optional<int> badge{};
    /// A sound's name, "default" for the system's, or empty for none.
    std::string sound{};
    std::optional<TimeWindow> timeWindow{};
    /// Comes back when the notification is opened. Analytics reports its "pretty".
    std::map<std::string, std::string> custom{};
};

struct QZLocalNotificationsConfig {
    std::map<std::string, NotificationOptions, std::less<>> notifications{};
    bool startsDisabled = false;
};

struct QZContentBlockedVersionStylesheet;

struct QZContentBlockedVersionConfig {
    std::optional<std::string> title{};
    std::shared_ptr<const QZContentBlockedVersionStylesheet> stylesheet{};
};

}  // namespace qz
