#pragma once

#include "qzkivolibrary/old/QZAnalyticsV1.hpp"

namespace engine {
class Engine;
}

namespace qz {
struct ConfigQZ;
struct Platform;
struct QZStore;
class ErrorSink;
struct UiContext;
class QZCredits;
class QZDB;
class QZRequire;
class QZSettingsFile;
}  // namespace qz

namespace qz::old {

struct LibraryVersionServices {
    engine::Engine& engine;
    QZSettingsFile& settings;
    QZCredits& credits;
    QZDB& db;
    ErrorSink& errors;
    const UiContext& ui;
    const ConfigQZ& configQZ;
    const Platform& platform;
    const QZStore& store;
    v1::AnalyticsKeys analyticsKeys{};
};

/// Adds the superseded versions of the library's own modules under their versioned names, such as
/// "QZTrialsManager-v1" and "QZAnalytics-v1". Each is made when it is first asked for, and is then the one of
/// the program.
void defineLibraryVersions(QZRequire& modules, const LibraryVersionServices& services);

}  // namespace qz::old
