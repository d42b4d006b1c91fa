#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace qz {

struct CoreContext;

/// The web-analytics tracker. A native plugin overrides every operation; as it stands it swallows them all,
/// which is what a build without the plugin gets. An empty label or target is none.
class Tracker {
public:
    static constexpr std::string_view kName = "QZNGoogleAnalytics";

    virtual ~Tracker() = default;

    virtual void newTracker(std::string_view /*propertyId*/) {}
    /// The screen that the following hits belong to.
    virtual void setScreenName(std::string_view /*screenName*/) {}

    virtual void sendViewHit() {}
    virtual void sendEventHit(std::string_view /*category*/, std::string_view /*action*/,
                              std::string_view /*label*/, std::optional<double> /*value*/) {}
    virtual void sendSocialHit(std::string_view /*network*/, std::string_view /*action*/,
                               std::string_view /*target*/) {}
    virtual void sendTimingHit(std::string_view /*category*/, double /*value*/, std::string_view /*name*/,
                               std::string_view /*label*/) {}
    virtual void sendErrorHit(std::string_view /*description*/) {}

    virtual void setSampleRate(double /*percentage*/) {}
    virtual void dispatchLocalHits() {}
    virtual void setLocalDispatchPeriod(double /*seconds*/) {}
    [[nodiscard]] virtual std::optional<bool> isDryRunEnabled() { return std::nullopt; }
    virtual void setDryRun(bool /*enabled*/) {}
    virtual void setAppOptOut(bool /*optOut*/) {}
    virtual void setSessionTimeout(double /*timeout*/) {}
};

/// The plugin, or a tracker that does nothing.
[[nodiscard]] std::shared_ptr<Tracker> QZGoogleAnalytics(const CoreContext& core);
/// For debug builds: prints each call.
[[nodiscard]] std::shared_ptr<Tracker> newConsoleTracker();

}  // namespace qz
