#pragma once

#include "engine/Engine.hpp"
#include "qzkivolibrary/LibraryConfig.hpp"
#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ImmersiveMode.hpp"
#include "qzkivolibrary/core/QZCrashlytics.hpp"
#include "qzkivolibrary/core/QZDebug.hpp"
#include "qzkivolibrary/core/QZLogger.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"
#include "qzkivolibrary/core/QZNativePluginLoader.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/economy/QZProducts.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "qzkivolibrary/kits/QZCache.hpp"
#include "qzkivolibrary/kits/QZMapScroll.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/media/QZParticleLoader.hpp"
#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/services/analytics/QZFacebookAppEvents.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/services/notifications/QZLocalNotifications.hpp"
#include "qzkivolibrary/services/rating/FeedbackSettings.hpp"
#include "qzkivolibrary/services/rating/QZContentFeedback.hpp"
#include "qzkivolibrary/services/rating/QZRate.hpp"
#include "qzkivolibrary/services/rating/QZRateDialogue.hpp"
#include "qzkivolibrary/services/rating/QZRating.hpp"
#include "qzkivolibrary/services/rating/QZStoreRedirector.hpp"
#include "qzkivolibrary/services/social/DummyFacebook.hpp"
#include "qzkivolibrary/services/social/QZFB.hpp"
#include "qzkivolibrary/services/social/QZRegister.hpp"
#include "qzkivolibrary/services/web/QZLegalLinks.hpp"
#include "qzkivolibrary/services/web/QZMoreGames.hpp"
#include "qzkivolibrary/skeletal/RigCache.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "qzkivolibrary/storage/QZTableToDisk.hpp"
#include "qzkivolibrary/storage/QZTableToFile.hpp"
#include "qzkivolibrary/storage/QZVersion.hpp"
#include "qzkivolibrary/storage/QZVersionChecker.hpp"
#include "qzkivolibrary/storage/SaveWriter.hpp"
#include "qzkivolibrary/storage/UntoldRestorations.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "qzkivolibrary/time/QZTimer.hpp"
#include "qzkivolibrary/time/QZTransitionImproved.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/QZButtonDebug.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"
#include "qzkivolibrary/ui/effects/QZActivityIndicator.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"
#include "qzkivolibrary/ui/legacy/QZUI.hpp"
#include "qzkivolibrary/ui/scenes/SceneManager.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/text/QZBitmapText.hpp"
#include "qzkivolibrary/ui/text/QZText.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/widgets/QZLoadingScreen.hpp"
#include "qzkivolibrary/widgets/QZTableView.hpp"

#include <functional>
#include <optional>

namespace qz {

enum class BlockedVersionAnswer;

/// A part of the start-up that makes no service. As a member, it runs between its neighbours.
struct StartupStep {
    explicit StartupStep(const std::function<void()>& run) { run(); }
};

/// The started library. Its services are its members, and their order is the order of the start-up: each
/// may use those above it. The engine must outlive it.
class QZLibrary {
public:
    QZLibrary(engine::Engine& engine, LibraryConfig libraryConfig);
    QZLibrary(const QZLibrary&) = delete;
    QZLibrary& operator=(const QZLibrary&) = delete;
    ~QZLibrary();

    /// Puts the blocked-version screen on a stack of its own. The start-up ends with it when the build is too
    /// old.
    void showBlockedVersionPopup(Callback<BlockedVersionAnswer> callback = {}) const;

    const LibraryConfig config;

    // The core. The crash reporter comes first, so that no failure of the start-up is lost.
    const Platform platform;
    QZCrashlytics crashlytics;
    AnalyticsRelay analyticsRelay;
    QZRequire modules;
    const QZNativePluginLoader pluginLoader;
    const QZConfigSelectorByStore store;
    const std::optional<BuildSettings> buildSettings;
    /// Follows the screen's size, and then tells `onScreenChanged`.
    ScreenDimensions screen;
    engine::Event<void()> onScreenChanged;
    const ImmersiveMode immersiveMode;
    const QZNativeInfo nativeInfo;
    QZNotification bus;
    QZTimer timer;
    QZTransitionImproved transitionImproved;
    const CoreContext core;
    SceneManager scenes{core.engine.display};
    const engine::Handle followScreen;

    // Stores and remote configuration.
    SaveWriter saveWriter{core.engine, core.errors};
    QZTableToFile tableToFile{core.engine.files, core.errors, &saveWriter};
    QZDB db{core.engine.files};
    QZTableToDisk tableToDisk{tableToFile,
                              db,
                              core.engine.clock,
                              core.errors,
                              config.tableToDisk.value_or(QZTableToDiskConfig::defaults(platform.simulator)),
                              &saveWriter};
    /// Before anything is read, so that no restoration goes untold.
    UntoldRestorations untoldRestorations{tableToFile, tableToDisk};
    QZTagsManager tags{core, tableToFile, config.tags};

    // Sheets, localisation, styles and what screens and buttons share.
    ImageSheets sheets{core, config.backgroundSize};
    QZBitmapText bitmapText{core};
    QZText texts{bitmapText, timer};
    QZI18n i18n{core, tableToFile, config.i18n};
    QZStyle style{core, sheets, i18n, texts};
    QZUI legacyUi{core, bitmapText, texts, config.bitmapLabelFonts};
    QZBackKeyListeners backKey{core, i18n};
    QZButtonDebug buttonDebug;
    WidgetLibrary widget{core, sheets, texts};
    const UiContext ui{core, sheets, i18n, bitmapText, texts, style, legacyUi, backKey, buttonDebug, widget};
    QZLoadingScreen loadingScreen{ui, scenes};
    TableViewSelection tableViewSelection;

    // Settings and analytics.
    QZSettingsFile settings{core.engine, tableToDisk, config.settings};
    QZAnalytics analytics{core, settings, config.analytics};
    QZFacebookAppEvents appEvents{core, pluginLoader, analytics};
    const StartupStep startCollecting{[this] {
        analyticsRelay.connect(analytics);
        analytics.initCollectingHits();
    }};

    // The data version.
    QZVersion version{core, {settings, tableToFile, tableToDisk}, config.version};
    const QZVersionChecker versionChecker{tags, buildSettings};

    // The developers' log.
    QZLogger logger{core};

    // Rating, more games and sound. The prompts open one another, so their context comes first;
    // none of them uses a later one while it is constructed.
    QZAudio audio{core, settings};
    const QZRegister installRegistration{core.engine};
    const ServicesContext services{ui,   audio,        feedbackSettings, storeRedirector,
                                   rate, interactions, rateDialogue,     feedback};
    FeedbackSettings feedbackSettings{ui, tags, config.rating.texts};
    const QZStoreRedirector storeRedirector{core, config.storeRedirector};
    const QZRate rate{core, storeRedirector};
    QZInteractionManager interactions{services, tableToDisk,
                                      config.interactions(tags).value_or(QZInteractionConfig{})};
    QZRateDialogue rateDialogue{services};
    const QZContentFeedback feedback{services};
    QZRating rating{services, settings, config.rating};
    QZMoreGames moreGames{ui, config.moreGames};
    const QZLegalLinks legalLinks{ui, audio, config.legalLinks};

    // Particles and rigs.
    QZParticleLoader particles{core, tableToFile};
    RigCache rigs{core.engine.files};
    const SkeletalContext skeletal{ui, audio, particles, rigs};

    // The economy.
    QZCredits credits{core, tableToDisk, config.credits(tags), config.highestCredits};
    QZProducts products{core.engine, tableToDisk, credits, config.products(tags)};
    QZShop shop{core, credits, products, i18n};
    QZCache cache;                  ///< for games to keep reusable display objects in
    MapScrollFling mapScrollFling;  ///< the one fling of every map scroll

    // The developers' overlay, off until asked for.
    QZDebug debug{core};

    // Advertising, which heeds the no-ads credit.
    QZAds ads{ui, tableToDisk, credits, config.ads};

    // Local notifications and the activity indicator.
    QZLocalNotifications localNotifications{core, settings, config.localNotifications};
    QZActivityIndicator activityIndicator{core};

    // The social network, which the simulator plays with fake users.
    QZFB fb{
        core, settings, analytics, activityIndicator, i18n, config.fb, chooseSocialPlugin(core, settings)};
};

}  // namespace qz
