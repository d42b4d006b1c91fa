#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"

namespace engine {
struct HttpResponse;
}

namespace qz {

class AppOpenings;
class QZSettingsFile;
class Tracker;
struct CoreContext;
struct QZAnalyticsConfig;

/// A service that hears every logged event.
class EventModule {
public:
    virtual ~EventModule() = default;

    virtual void track(std::string_view eventName, const Json& parameters) = 0;
};

/// Reports usage. Hits go to the tracker, on the share of installs that the sampling document asks for, and
/// wait until that is decided. Events go to every event module, always. Errors are the `ErrorSink`'s.
class QZAnalytics final : public AnalyticsSink {
public:
    struct Hit {
        std::string label{};
        std::optional<double> value{};
    };
    /// By category, then by action.
    using Hits = std::map<std::string, std::map<std::string, Hit>>;

    QZAnalytics(const CoreContext& core, QZSettingsFile& settings,
                const std::optional<QZAnalyticsConfig>& config);
    ~QZAnalytics() override;

    // Screen names. A screen pushes its name when it starts, and pops the same name when it stops.

    void setScreenName(std::string_view name);
    void pushScreenName(std::string_view name);
    /// Popping the top name makes the one beneath current again; any other is just taken out.
    void popScreenName(std::string_view name);
    void setGameLevel(int level);
    void setGameLevel(int pack, int level);
    [[nodiscard]] const std::string& currentScreenName() const { return currentScreenName_; }

    // Hits. An empty label or target is none.

    void sendEventHit(std::string_view category, std::string_view action, std::string_view label = {},
                      std::optional<double> value = std::nullopt) override;
    /// Also sends an event hit.
    void sendSocialHit(std::string_view network, std::string_view action, std::string_view target = {});
    void sendTimingHit(std::string_view category, double value, std::string_view name,
                       std::string_view label);
    void sendViewHit();
    void sendMultipleHits(const Hits& hits);
    /// Labels the hit "<10", "10~20" or ">20" by the ascending bounds.
    void sendSegmentedValueHit(std::string_view category, std::string_view action,
                               std::span<const double> segments, double value);
    /// The multiples of `step` up to `maxValue`.
    [[nodiscard]] static std::vector<double> buildSegments(double step, double maxValue);

    // Events.

    void logEvent(std::string_view name, const Json& parameters) override;
    void logEvent(std::string_view name);
    /// The module must last as long as events are logged.
    void addModule(EventModule& module) { modules_.push_back(&module); }
    void removeModule(EventModule& module) { std::erase(modules_, &module); }

    // Collection.

    /// Goes by the last run's draw and native rate; an install that has none collects.
    void initCollectingHits();
    /// A percentage, which the tracker applies itself.
    void setSampleRate(double rate);

    // The tracker's own settings, passed on whether or not hits are collected.

    void dispatchLocalHits();
    [[nodiscard]] std::optional<bool> isDryRunEnabled();
    void setDryRun(bool enabled);
    void setLocalDispatchPeriod(double seconds);
    void setAppOptOut(bool optOut);
    void setSessionTimeout(double timeout);

private:
    void setUpTracker(const std::optional<QZAnalyticsConfig>& config);
    void onSamplingDocument(const engine::HttpResponse& response);
    void decide(bool collecting);
    void send(std::function<void()> hit);

    const CoreContext& core_;
    QZSettingsFile& settings_;
    std::shared_ptr<Tracker> tracker_;
    std::vector<EventModule*> modules_;

    std::optional<bool> collecting_;
    bool nativeSampleRateSet_ = false;
    std::vector<std::function<void()>> pendingRequests_;

    std::string currentScreenName_;
    std::vector<std::string> screenNames_;

    std::unique_ptr<AppOpenings> openings_;
    engine::Handle samplingRequest_;
};

}  // namespace qz
