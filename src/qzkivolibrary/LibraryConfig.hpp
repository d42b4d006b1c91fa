#pragma once

#include <functional>
#include <optional>

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/ads/QZAdsConfig.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/economy/QZCreditsConfig.hpp"
#include "qzkivolibrary/old/SocialModules.hpp"
#include "qzkivolibrary/services/ServicesConfig.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionConfig.hpp"
#include "qzkivolibrary/services/social/QZFB.hpp"
#include "qzkivolibrary/storage/QZSettingsConfig.hpp"
#include "qzkivolibrary/storage/QZTableToDiskConfig.hpp"
#include "qzkivolibrary/storage/QZVersionConfig.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManagerConfig.hpp"
#include "qzkivolibrary/ui/i18n/QZI18nConfig.hpp"
#include "qzkivolibrary/ui/legacy/BitmapLabelFonts.hpp"

namespace qz {

class QZTagsManager;

/// Makes a configuration whose numbers come from remote configuration. It is called once, during the
/// start-up.
template <class Config>
using TunedConfig = std::function<std::optional<Config>(const QZTagsManager& tags)>;

/// Everything that a game tells the library: the build switches, then one member a service, in start-up
/// order. The defaults make a library that starts and contacts nothing.
struct LibraryConfig {
    ConfigQZ configQZ{};
    QZStore store{};
    QZRequireConfig requireConfig{};
    std::optional<QZTableToDiskConfig> tableToDisk{};  ///< absent: the platform's defaults
    QZTagsManagerConfig tags{};
    engine::Size backgroundSize{512, 384};  ///< of the app's full-screen image files
    QZI18nConfig i18n{};
    BitmapLabelFonts bitmapLabelFonts{};
    QZSettingsConfig settings{};
    QZVersionConfig version{};
    std::optional<QZAnalyticsConfig> analytics = QZAnalyticsConfig{};
    QZStoreRedirectorConfig storeRedirector{};
    TunedConfig<QZInteractionConfig> interactions = [](const QZTagsManager&) { return std::nullopt; };
    QZRatingConfig rating{};
    std::optional<QZMoreGamesConfig> moreGames = QZMoreGamesConfig{};
    QZLegalLinksConfig legalLinks{};
    TunedConfig<QZCreditsConfig> credits = [](const QZTagsManager&) { return QZCreditsConfig{}; };
    /// The highest balance of each credit that has one: a saved balance above it is damage.
    Balances highestCredits{};
    TunedConfig<QZProductsConfig> products = [](const QZTagsManager&) { return QZProductsConfig{}; };
    std::optional<QZAdsConfig> ads{};
    QZLocalNotificationsConfig localNotifications{};
    QZContentBlockedVersionConfig blockedVersion{};
    QZFBConfig fb{};
    old::SocialModulesConfig oldSocial{};
};

}  // namespace qz
