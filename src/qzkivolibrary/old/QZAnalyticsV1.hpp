#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace engine {
class Engine;
}

namespace qz {
struct ConfigQZ;
struct Platform;
struct QZStore;
}  // namespace qz

namespace qz::old::v1 {

/// The event logger that a mobile system offers, keyed by the application.
class AnalyticsLibrary {
public:
    virtual ~AnalyticsLibrary() = default;
    virtual void init(std::string_view applicationKey) = 0;
    /// `params` is a flat record, or null.
    virtual void logEvent(std::string_view name, const Json& params) = 0;
};

/// What the facade logs to where there is no such logger.
class NoAnalyticsLibrary final : public AnalyticsLibrary {
public:
    void init(std::string_view /*applicationKey*/) override {}
    void logEvent(std::string_view /*name*/, const Json& /*params*/) override {}
};

/// The application key of each store; they are settings of the build.
struct AnalyticsKeys {
    std::string android{};
    std::string iOS{};
    std::string amazon{};
};

using HitValue = std::variant<double, std::string>;

/// The first analytics facade: a hit is one event name, its parts joined by hyphens, and an unhandled error
/// is the event "kivoError". A debug build prints what it would log.
class QZAnalytics {
public:
    /// `native` is the system's logger, taken on iOS and Android only.
    QZAnalytics(engine::Engine& engine, const ConfigQZ& configQZ, const Platform& platform,
                const QZStore& store, const AnalyticsKeys& keys, std::shared_ptr<AnalyticsLibrary> native);

    void sendEventHit(std::string_view category, std::string_view action,
                      std::optional<std::string_view> label = {}, const std::optional<HitValue>& value = {});
    void sendSocialHit(std::string_view network, std::string_view action,
                       std::optional<std::string_view> target = {});

    /// Category, action, label and value joined by hyphens; a number has up to 14 significant digits.
    [[nodiscard]] static std::string eventName(std::string_view category, std::string_view action,
                                               std::optional<std::string_view> label,
                                               const std::optional<HitValue>& value);

private:
    void logEvent(std::string_view name, const Json& params);
    bool logGuarded(std::string_view name, const Json& params);

    bool debug_;
    std::shared_ptr<AnalyticsLibrary> library_;
    engine::Handle unhandledErrors_;
};

}  // namespace qz::old::v1
