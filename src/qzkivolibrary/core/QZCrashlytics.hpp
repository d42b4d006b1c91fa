#pragma once

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"

#include <memory>
#include <optional>
#include <source_location>
#include <string_view>

namespace engine {
class Engine;
}

namespace qz {

struct ConfigQZ;
struct Platform;

/// The native crash reporter.
class CrashlyticsPlugin {
public:
    static constexpr std::string_view kName = "plugin.crashlytics";

    virtual ~CrashlyticsPlugin() = default;

    virtual void init() = 0;
    virtual void log(std::string_view message) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setFloat(std::string_view key, double value) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setUserIdentifier(std::string_view id) = 0;
    virtual void setUserName(std::string_view name) = 0;
    virtual void setUserEmail(std::string_view email) = 0;
    /// Records a non-fatal exception. `stack` is a JSON array of frames.
    virtual void logVeskException(std::string_view message, std::string_view stack) = 0;
    virtual void crash() = 0;
};

/// Reports error events, errors caught by `safeCall` and errors that nothing caught. Debug builds also show
/// each of them in an alert.
class QZCrashlytics final : public ErrorSink {
public:
    QZCrashlytics(engine::Engine& engine, const ConfigQZ& configQZ, const Platform& platform);

    /// For the log, the custom keys, the user's identity and `crash`.
    [[nodiscard]] CrashlyticsPlugin& plugin() { return *plugin_; }

    /// Without a traceback, the caller's place is reported.
    void logVeskException(std::optional<std::string_view> message, std::optional<std::string_view> trace = {},
                          std::source_location where = std::source_location::current());

    void showRecoverableError(std::string_view message, std::string_view trace);
    void showSeriousError(std::string_view message, std::string_view trace);

private:
    void onErrorHit(std::string_view description, std::string_view trace) override;
    void onSafeCallError(std::string_view message, std::string_view trace) override;
    void onUnhandledError(std::string_view errorMessage, std::string_view trace, bool fromSafeCall);
    void reportingFailed(std::string_view failure, std::string_view message, std::string_view trace);
    void showError(std::string_view title, std::string_view message, std::string_view trace);
    void showAlert(std::string_view title, std::string_view message, std::string_view detail);

    engine::Engine& engine_;
    const ConfigQZ& configQZ_;
    const Platform& platform_;
    std::shared_ptr<CrashlyticsPlugin> plugin_;
    int errorsThisSession_ = 0;
    engine::Handle unhandledErrors_;
};

}  // namespace qz
