/*
 * Reports to analytics how the app was opened, using a closing time that survives in the settings
 * between runs. `onLeaving` stores the time, `onNotification` measures the absence from it, and
 * `onOpened` starts a timer that removes it. The removal has to come after the notification's
 * report, or that report would lack its label.
 */
#include "qzkivolibrary/services/analytics/AppOpenings.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/services/Calendar.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

constexpr std::string_view kLastClosedKey = "kLastClosedAppTime";
/// Long enough for the notification that opened the app to be reported first.
constexpr double kForgetDelay = 100;

std::string openedVia(std::string_view source) {
    return fmt::format("Opened app via : {}", source);
}

// Walks the nested records of the decoded link: {"contents":{"data":{"appName":"Chess"}}} gives
// "Chess". Text that is no JSON, a missing step or a name that is no string gives "Unknown".
std::string appNameIn(std::string_view linkParameters) {
    const auto link = tryDecodeJson(urlUnescape(linkParameters));
    const Json* value = link ? &*link : nullptr;
    for (const auto* key : {"contents", "data", "appName"}) value = value ? findField(*value, key) : nullptr;
    return value && value->is_string() ? value->get<std::string>() : "Unknown";
}

}  // namespace

AppOpenings::AppOpenings(const CoreContext& core, QZSettingsFile& settings)
    : core_(core),
      settings_(settings),
      timers_(core.timer),
      notifications_(
          core.engine.notifications.received.listen(std::bind_front(&AppOpenings::onNotification, this))),
      openings_(core.engine.onOpened.listen(std::bind_front(&AppOpenings::onOpened, this))),
      leaving_(core.engine, [this] { onLeaving(); }) {}

void AppOpenings::onNotification(const engine::NotificationEvent& event) {
    using Type = engine::NotificationEvent::Type;
    if (event.type == Type::RemoteRegistration) return;

    const bool isLocal = event.type == Type::Local;
    const double now = std::floor(core_.engine.clock.wallTime());
    std::string source = isLocal ? "Unknown" : "Push Notification";
    // The time has whole seconds only, so a random fraction is added to tell apart notifications
    // that arrive within the same second.
    Json parameters{{"is_local", isLocal ? 1 : 0},
                    {"notification_id", fmt::format("{:.0f}-{:.14g}", now, core_.engine.random.fraction())}};
    if (const auto pretty = event.content.custom.find("pretty"); pretty != event.content.custom.end()) {
        source = pretty->second;
        parameters["notification_type"] = source;
    }
    core_.analytics.logEvent("qz_notifications_clicked", parameters);

    std::string label;
    // Whole days are counted: an absence of two and a half days gives "Days Away: 02". Without a
    // stored time, or with one later than now, as after the clock was set back, the label stays
    // empty.
    if (const auto closed = settings_.read<double>(kLastClosedKey); closed && *closed <= now) {
        label = fmt::format("Days Away: {:02.0f}", std::floor((now - *closed) / kSecondsPerDay));
    }
    core_.analytics.sendEventHit("QZ-Notifications", openedVia(source), label);
}

void AppOpenings::onOpened(std::string_view url) {
    timers_.startTimer(kForgetDelay, [this] { settings_.remove(kLastClosedKey); });
    if (const auto parameters = urlParameters(url)) {
        core_.analytics.sendEventHit("QZ-Cross Promotion", openedVia(appNameIn(*parameters)));
    }
}

void AppOpenings::onLeaving() {
    // A time already stored is kept, so leaving again before the timer of `onOpened` has removed
    // it does not restart the count.
    if (settings_.read<double>(kLastClosedKey)) return;
    settings_.write(kLastClosedKey, std::floor(core_.engine.clock.wallTime()));
}

}  // namespace qz
