#pragma once

#include "qzkivolibrary/LibraryConfig.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZCrashlytics.hpp"
#include "qzkivolibrary/core/QZNativePluginLoader.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/time/QZTimer.hpp"
#include "qzkivolibrary/time/QZTransitionImproved.hpp"

#include <optional>

namespace qz {

/// The started library. Its services are its members, and their order is the order of the start-up: each
/// may use those above it. The engine must outlive it.
class QZLibrary {
public:
    QZLibrary(engine::Engine& engine, LibraryConfig libraryConfig);
    QZLibrary(const QZLibrary&) = delete;
    QZLibrary& operator=(const QZLibrary&) = delete;
    ~QZLibrary();

    const LibraryConfig config;

    // The core. The crash reporter comes first, so that no failure of the start-up is lost.
    const Platform platform;
    QZCrashlytics crashlytics;
    AnalyticsRelay analyticsRelay;
    QZRequire modules;
    const QZNativePluginLoader pluginLoader;
    const QZConfigSelectorByStore store;
    const std::optional<BuildSettings> buildSettings;
    ScreenDimensions screen;
    QZNotification bus;
    QZTimer timer;
    QZTransitionImproved transitionImproved;
    const CoreContext core;

    // Stores and remote configuration.

    // Sheets, localisation and styles.

    // Analytics.

    // Settings and the data version.

    // Rating, more games, advertising and sound.

    // The economy.

    // The back key, local notifications and the activity indicator.
};

}  // namespace qz
