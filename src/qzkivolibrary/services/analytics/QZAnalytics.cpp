/*
 * Gates the hits for the tracker behind one decision, `collecting_`, which is empty at first.
 * Until `decide` sets it, hits wait in `pendingRequests_`; afterwards they are sent or dropped at
 * once. The decision comes from the sampling document, or from the last run's stored draw when
 * `initCollectingHits` is called. Logged events bypass the gate and go straight to the modules.
 * The native sample rate is a separate matter: it is handed to the tracker and stored for the next
 * run.
 */
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/PrintTable.hpp"
#include "qzkivolibrary/services/ServicesConfig.hpp"
#include "qzkivolibrary/services/analytics/AppOpenings.hpp"
#include "qzkivolibrary/services/analytics/Flurry.hpp"
#include "qzkivolibrary/services/analytics/Tracker.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

constexpr std::string_view kNativeRateKey = "QZCurrentNativeSampleRate";
constexpr std::string_view kDrawKey = "QZCurrentVeskSampleRate";
constexpr double kEveryone = 100;

/// Whether this install fell into the sample of that rate.
struct Draw {
    // The rate that the draw was made for. When the document brings another, the draw no longer
    // counts.
    double rate = 0;
    bool collecting = false;
};

std::optional<Draw> storedDraw(QZSettingsFile& settings) {
    return settings.readAs(kDrawKey, [](const Json& record) {
        return Draw{requiredField<double>(record, "rate"), fieldOr(record, "collecting", false)};
    });
}

/// A rate is a number, or a record with one for each store. Anything else gives none.
std::optional<double> rateIn(const Json& document, std::string_view field,
                             const QZConfigSelectorByStore& store) {
    const Json* rate = findField(document, field);
    if (rate && rate->is_object()) {
        // With {"iOS": 10, "android": 50} an Android build gets 50. A store without a key or an
        // entry gives no rate, and the caller's fallback applies.
        const auto key = store.currentKey(defaultMappings::analytics);
        rate = key ? findField(*rate, *key) : nullptr;
    }
    return rate ? jsonAs<double>(*rate) : std::nullopt;
}

/// Empty, with a warning, when the current store has none.
std::string idOfStore(const PerStoreTable<std::string>& ids, std::string_view service,
                      const QZConfigSelectorByStore& store) {
    std::string id = store.indexTable(ids, defaultMappings::analytics).value_or("");
    if (id.empty()) {
        const auto current = store.getCurrentStore();
        qz::print("QZAnalytics:: WARNING :: Missing {} id for store '{}'", service,
                  current ? storeName(*current) : "nil");
    }
    return id;
}

// Needs a configuration, the plugin and one of the two mobile platforms. If the store's key is
// empty, `idOfStore` has already warned and the plugin is left uninitialised.
void setUpFlurry(const CoreContext& core, const std::optional<QZAnalyticsConfig>& config) {
    const auto flurry = core.engine.plugins.find<Flurry>();
    if (!config || !flurry || !(core.platform.ios || core.platform.android)) return;
    if (!config->flurry) {
        qz::print("QZAnalytics :: Warning :: No flurry configuration found, loading empty module");
    } else if (const auto key = idOfStore(*config->flurry, "flurry", core.store); !key.empty()) {
        flurry->init(key);
    }
}

// `upper_bound` finds the first bound greater than the value, so a value equal to a bound belongs
// to the segment above it. With the bounds 10 and 20, 5 gives "<10", 10 gives "10~20" and 20 gives
// ">20". The bounds must be ascending and not empty.
std::string segmentLabel(std::span<const double> segments, double value) {
    const auto above = std::ranges::upper_bound(segments, value);
    if (above == segments.begin()) return fmt::format("<{:.14g}", segments.front());
    if (above == segments.end()) return fmt::format(">{:.14g}", segments.back());
    return fmt::format("{:.14g}~{:.14g}", *std::prev(above), *above);
}

}  // namespace

QZAnalytics::QZAnalytics(const CoreContext& core, QZSettingsFile& settings,
                         const std::optional<QZAnalyticsConfig>& config)
    : core_(core),
      settings_(settings),
      tracker_(core.configQZ.debug ? newConsoleTracker() : QZGoogleAnalytics(core)) {
    setUpTracker(config);
    setUpFlurry(core, config);
}

// Defined here because `openings_` needs the complete `AppOpenings` to delete it, and the header
// only declares that class.
QZAnalytics::~QZAnalytics() = default;

void QZAnalytics::setScreenName(std::string_view name) {
    // Set before `sendViewHit`, which copies this name into the queue while no decision has been
    // made.
    currentScreenName_ = name;
    tracker_->setScreenName(name);
    logEvent("screen", {{"screen_name", name}});
    sendViewHit();
}

void QZAnalytics::pushScreenName(std::string_view name) {
    screenNames_.emplace_back(name);
    setScreenName(name);
}

void QZAnalytics::popScreenName(std::string_view name) {
    // The search runs from the top, so of equal names the latest goes: popping "A" from "A", "B",
    // "A" leaves "A", "B" and makes "B" current. When the stack becomes empty, the current name
    // stays as it was.
    const auto found = std::find(screenNames_.rbegin(), screenNames_.rend(), name);
    if (found == screenNames_.rend()) {
        qz::print("WARNING : QZAnalytics : popScreenName - could not find stacked screenName {}.", name);
        return;
    }
    const bool wasOnTop = found == screenNames_.rbegin();
    // The base of a reverse iterator points one past its element, hence the step back.
    screenNames_.erase(std::prev(found.base()));
    if (wasOnTop && !screenNames_.empty()) setScreenName(screenNames_.back());
}

void QZAnalytics::setGameLevel(int level) {
    setScreenName(fmt::format("GameLevel-Level{}", level));
}

void QZAnalytics::setGameLevel(int pack, int level) {
    setScreenName(fmt::format("GameLevel-Pack{}-Level{}", pack, level));
}

void QZAnalytics::sendEventHit(std::string_view category, std::string_view action, std::string_view label,
                               std::optional<double> value) {
    // The texts are copied, since the hit may wait in the queue longer than the caller's views
    // last.
    send([this, category = std::string(category), action = std::string(action), label = std::string(label),
          value] { tracker_->sendEventHit(category, action, label, value); });
}

void QZAnalytics::sendSocialHit(std::string_view network, std::string_view action, std::string_view target) {
    // The event hit has the network as its action and the action as its label; the target goes
    // into the social hit alone.
    send([this, network = std::string(network), action = std::string(action), target = std::string(target)] {
        tracker_->sendSocialHit(network, action, target);
        tracker_->sendEventHit("QZ-Social", network, action, std::nullopt);
    });
}

void QZAnalytics::sendTimingHit(std::string_view category, double value, std::string_view name,
                                std::string_view label) {
    send([this, category = std::string(category), value, name = std::string(name),
          label = std::string(label)] { tracker_->sendTimingHit(category, value, name, label); });
}

void QZAnalytics::sendViewHit() {
    if (!collecting_) {
        // By the time of the decision the tracker may have been given another screen.
        pendingRequests_.emplace_back([this, name = currentScreenName_] { setScreenName(name); });
    } else if (*collecting_) {
        tracker_->sendViewHit();
    }
}

void QZAnalytics::sendMultipleHits(const Hits& hits) {
    for (const auto& [category, actions] : hits) {
        for (const auto& [action, hit] : actions) sendEventHit(category, action, hit.label, hit.value);
    }
}

void QZAnalytics::sendSegmentedValueHit(std::string_view category, std::string_view action,
                                        std::span<const double> segments, double value) {
    check(!segments.empty(), "ERROR : QZAnalytics : sendSegmentedValueHit - no segments");
    sendEventHit(category, action, segmentLabel(segments, value), value);
}

std::vector<double> QZAnalytics::buildSegments(double step, double maxValue) {
    // A step of zero or less would never bring the loop past `maxValue`. A step of 10 up to 35
    // gives 10, 20 and 30. A maximum below the step gives no bounds, which `sendSegmentedValueHit`
    // refuses.
    check(step > 0, "ERROR : QZAnalytics : buildSegments - step must be greater than 0");
    std::vector<double> segments;
    for (double bound = step; bound <= maxValue; bound += step) segments.push_back(bound);
    return segments;
}

void QZAnalytics::logEvent(std::string_view name, const Json& parameters) {
    if (core_.configQZ.debug) {
        qz::print("QZAnalytics.logEvent :: {}", name);
        printTable(parameters);
    }
    for (EventModule* module : modules_) module->track(name, parameters);
}

void QZAnalytics::logEvent(std::string_view name) {
    logEvent(name, Json::object());
}

void QZAnalytics::initCollectingHits() {
    // A decision already made in this run, such as the document's, is not replaced by the stored
    // draw.
    if (!collecting_) {
        const auto draw = storedDraw(settings_);
        decide(!draw || draw->collecting);
    }
    // Likewise, a rate set in this run wins over the one stored by an earlier run.
    if (nativeSampleRateSet_) return;
    if (const auto rate = settings_.read<double>(kNativeRateKey)) setSampleRate(*rate);
}

void QZAnalytics::setSampleRate(double rate) {
    nativeSampleRateSet_ = true;
    tracker_->setSampleRate(rate);
    settings_.write(kNativeRateKey, rate);
}

void QZAnalytics::dispatchLocalHits() {
    tracker_->dispatchLocalHits();
}

std::optional<bool> QZAnalytics::isDryRunEnabled() {
    return tracker_->isDryRunEnabled();
}

void QZAnalytics::setDryRun(bool enabled) {
    tracker_->setDryRun(enabled);
}

void QZAnalytics::setLocalDispatchPeriod(double seconds) {
    tracker_->setLocalDispatchPeriod(seconds);
}

void QZAnalytics::setAppOptOut(bool optOut) {
    tracker_->setAppOptOut(optOut);
}

void QZAnalytics::setSessionTimeout(double timeout) {
    tracker_->setSessionTimeout(timeout);
}

void QZAnalytics::setUpTracker(const std::optional<QZAnalyticsConfig>& config) {
    if (!config || !config->propertyId) {
        qz::print("QZAnalytics:: WARNING :: Analytics configuration not found");
        return;
    }
    if (const auto id = idOfStore(*config->propertyId, "GA", core_.store); !id.empty()) {
        tracker_->newTracker(id);
    }
    // The openings and the sampling document depend on the table being there, not on an id for the
    // current store.
    openings_ = std::make_unique<AppOpenings>(core_, settings_);
    // Without an address no document will decide, so hits wait until `initCollectingHits` is
    // called.
    if (config->url.empty()) return;
    samplingRequest_ = core_.engine.http.request({.url = config->url},
                                                 std::bind_front(&QZAnalytics::onSamplingDocument, this));
}

void QZAnalytics::onSamplingDocument(const engine::HttpResponse& response) {
    // A failed download decides nothing: an earlier decision stands, and without one the hits keep
    // waiting.
    if (!response.succeeded() || response.body.empty()) {
        qz::print("QZAnalytics :: Error ::  Download of analytics information failed");
        return;
    }
    const auto document = tryDecodeJson(response.body);
    if (!document || !document->is_object()) return;

    const auto rateOf = [&](std::string_view field) { return rateIn(*document, field, core_.store); };
    // The native rate falls back to the general one, and without either everyone is sampled.
    setSampleRate(rateOf("nativeSampleRate").value_or(rateOf("sampleRate").value_or(kEveryone)));

    // One draw for each rate, so that an install does not wander in and out of the sample.
    const double rate = rateOf("veskSampleRate").value_or(kEveryone);
    auto draw = storedDraw(settings_);
    if (!draw || draw->rate != rate) {
        // The random fraction is compared with the rate as a share: at a rate of 25, a draw of 0.2
        // collects and one of 0.6 does not. The result is stored with its rate, so the next run
        // reuses it as long as the document asks for the same rate.
        draw = Draw{rate, core_.engine.random.fraction() <= rate / kEveryone};
        settings_.write(kDrawKey, Json{{"rate", jsonNumber(rate)}, {"collecting", draw->collecting}});
    }
    decide(draw->collecting);
}

void QZAnalytics::decide(bool collecting) {
    // Must be set before the replay, because a queued hit passes through `send` again and would
    // otherwise be queued anew. If the decision is no, the replay drops the hits. A debug build
    // collects whatever was drawn.
    collecting_ = collecting || core_.configQZ.debug;
    for (const auto& request : std::exchange(pendingRequests_, {})) request();
}

void QZAnalytics::send(std::function<void()> hit) {
    if (!collecting_) {
        pendingRequests_.emplace_back([this, hit = std::move(hit)] { send(hit); });
    } else if (*collecting_) {
        hit();
    }
}

}  // namespace qz
