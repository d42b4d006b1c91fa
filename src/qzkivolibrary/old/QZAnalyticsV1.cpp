/*
 * Turns hits and unhandled errors into named events and hands them to a system logger, or prints
 * them in debug. The constructor settles which logger is used, gives it the key of the current
 * store and starts listening for errors. Hits are flattened into one name by eventName, and they
 * and the errors then pass through logEvent.
 */
#include "qzkivolibrary/old/QZAnalyticsV1.hpp"

#include <exception>
#include <nlohmann/json.hpp>
#include <source_location>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/PrintTable.hpp"
#include "qzkivolibrary/core/Printf.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/Traceback.hpp"

namespace qz::old::v1 {
namespace {

// The first store flag that is set decides, in the order Google, Apple, Amazon. With none set the
// result is empty and the constructor skips init. The view points into `keys`, so it must be used
// while they live.
std::optional<std::string_view> keyOfStore(const QZStore& store, const AnalyticsKeys& keys) {
    if (store.google) return keys.android;
    if (store.apple) return keys.iOS;
    if (store.amazon) return keys.amazon;
    return std::nullopt;
}

}  // namespace

QZAnalytics::QZAnalytics(engine::Engine& engine, const ConfigQZ& configQZ, const Platform& platform,
                         const QZStore& store, const AnalyticsKeys& keys,
                         std::shared_ptr<AnalyticsLibrary> native)
    : debug_(configQZ.debug) {
    print("Using old analytics !!!");
    // A null `native` also ends in the silent logger, so library_ is set whichever branch runs and
    // later calls need no null check.
    if ((platform.ios || platform.android) && native) {
        library_ = std::move(native);
    } else {
        library_ = std::make_shared<NoAnalyticsLibrary>();
    }
    if (const auto key = keyOfStore(store, keys)) library_->init(*key);
    unhandledErrors_ = engine.onUnhandledError.listen([this](const engine::UnhandledError& error) {
        logEvent("kivoError",
                 {{"error", error.message}, {"stackTrace", traceback(std::source_location::current())}});
        return false;
    });
}

void QZAnalytics::sendEventHit(std::string_view category, std::string_view action,
                               std::optional<std::string_view> label, const std::optional<HitValue>& value) {
    logEvent(eventName(category, action, label, value), nullptr);
}

void QZAnalytics::sendSocialHit(std::string_view network, std::string_view action,
                                std::optional<std::string_view> target) {
    sendEventHit(network, action, target);
}

std::string QZAnalytics::eventName(std::string_view category, std::string_view action,
                                   std::optional<std::string_view> label,
                                   const std::optional<HitValue>& value) {
    // Category "game", action "end", label "win" and value 3.0 give "game-end-win-3". A missing
    // part leaves no hyphen behind: without the label it is "game-end-3".
    std::string name = std::string(category) + "-" + std::string(action);
    if (label) name += "-" + std::string(*label);
    if (value) {
        name += "-";
        if (const double* number = std::get_if<double>(&*value)) {
            // Fourteen digits hide binary rounding, so 0.1 + 0.2 is written as 0.3.
            name += formatPrintf("%.14g", PrintfArgument(*number));
        } else {
            name += std::get<std::string>(*value);
        }
    }
    return name;
}

void QZAnalytics::logEvent(std::string_view name, const Json& params) {
    // Debug returns before the library is reached, so no event is sent from such a build.
    if (debug_) {
        printLine(name);
        printTable(params);
        return;
    }
    // A failure of the failure's own report is not reported again.
    if (!logGuarded(name, params)) (void)logGuarded("analyticsError", {{"event", name}});
}

bool QZAnalytics::logGuarded(std::string_view name, const Json& params) {
    // A throw becomes false so that logEvent can try its one fallback event; exceptions not
    // derived from std::exception still pass through.
    try {
        library_->logEvent(name, params);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace qz::old::v1
