#pragma once

#include <optional>

#include "engine/base/Event.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"

namespace engine {
class Engine;
}

namespace qz {

class AnalyticsSink;
class ErrorSink;
class QZConfigSelectorByStore;
class QZNotification;
class QZRequire;
class QZTimer;
class QZTransitionImproved;

/// The core's services, for whatever needs many of them. `QZLibrary` owns it; keep it by reference.
struct CoreContext {
    engine::Engine& engine;
    const ConfigQZ& configQZ;
    const Platform& platform;
    /// Changes with the screen's size; `screenChanged` tells when, after it has.
    const ScreenDimensions& screen;
    engine::Event<void()>& screenChanged;
    const QZConfigSelectorByStore& store;
    const std::optional<BuildSettings>& buildSettings;
    ErrorSink& errors;
    AnalyticsSink& analytics;
    QZRequire& modules;
    QZNotification& bus;
    QZTimer& timer;
    QZTransitionImproved& transitionImproved;
};

}  // namespace qz
