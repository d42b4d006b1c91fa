/*
 * Chooses the tracker that receives analytics hits, and provides one that prints them to the
 * console. The Microsoft store gets a wrapper around a client plugin; other stores get the native
 * tracker plugin, or the silent base class if it is not there. Callers therefore always hold a
 * usable tracker and need no null check.
 */
#include "qzkivolibrary/services/analytics/Tracker.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/services/wpwrappers/QZGAWrapper.hpp"

namespace qz {
namespace {

class ConsoleTracker final : public Tracker {
public:
    void newTracker(std::string_view propertyId) override {
        say("Creating new tracker with id: {}", propertyId);
    }
    void setScreenName(std::string_view screenName) override { say("Setting screen name: {}", screenName); }

    void sendViewHit() override { say("Sending view hit"); }
    void sendEventHit(std::string_view category, std::string_view action, std::string_view label,
                      std::optional<double> value) override {
        // A missing value prints as empty text, which keeps it distinct from a value of 0.
        say("Sending event hit - {} {} {} {}", category, action, label, value ? fmt::to_string(*value) : "");
    }
    void sendSocialHit(std::string_view network, std::string_view action, std::string_view target) override {
        say("Sending social hit - {} {} {}", network, action, target);
    }
    void sendTimingHit(std::string_view category, double value, std::string_view name,
                       std::string_view label) override {
        say("Sending timing hit - {} {} {} {}", category, value, name, label);
    }

    void setSampleRate(double percentage) override { say("Setting sample rate to {}", percentage); }
    void dispatchLocalHits() override { say("Dispatching local hits"); }
    void setLocalDispatchPeriod(double seconds) override { say("Setting dispatch period: {}", seconds); }
    // Always true, whatever setDryRun was given, since this tracker only prints.
    std::optional<bool> isDryRunEnabled() override {
        say("Is dry run enabled ? yes");
        return true;
    }
    void setDryRun(bool enabled) override { say("Setting dry run to {}", enabled); }
    void setAppOptOut(bool optOut) override { say("Setting opt out to {}", optOut); }

private:
    // The message is formatted first and then passed as an argument, so braces inside a label or
    // name are not read as placeholders.
    template <class... Args>
    static void say(fmt::format_string<Args...> format, Args&&... args) {
        qz::print("QZAnalytics :: debug :: {}", fmt::format(format, std::forward<Args>(args)...));
    }
};

}  // namespace

std::shared_ptr<Tracker> QZGoogleAnalytics(const CoreContext& core) {
    // Tested before the plugin lookup, so a tracker plugin is not considered for this store.
    if (core.store.getCurrentStore() == Store::Microsoft) {
        return std::make_shared<QZGAWrapper>(core.engine, core.engine.plugins.find<GAClient>());
    }
    if (auto plugin = core.engine.plugins.find<Tracker>(Tracker::kName)) return plugin;
    qz::print("QZGoogleAnalytics : {} is missing", Tracker::kName);
    return std::make_shared<Tracker>();
}

std::shared_ptr<Tracker> newConsoleTracker() {
    return std::make_shared<ConsoleTracker>();
}

}  // namespace qz
