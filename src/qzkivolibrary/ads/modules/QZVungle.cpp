/*
 * Shares one stored video between the interstitial and the rewarded controller. It comes in
 * through `preparedVideo`, which polls the plugin, or `onAvailability`, which the plugin calls,
 * and goes out through `consume`, which tells the controllers. `announced_` belongs to the video
 * in `stored_` and is reset when a new one is stored. Show requests compare the object they get
 * with `stored_`, so one kept from an earlier video is refused. Plugin callbacks hold the network
 * weakly, so it must be owned by a shared pointer.
 */
#include "qzkivolibrary/ads/modules/QZVungle.hpp"

#include <utility>

#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/modules/AdPlugin.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"

namespace qz {
namespace {

constexpr double kRefusalDelay = 10;

AdPluginRow vungleRow() {
    return {.network = "vungle", .plugin = "QZNVungle"};
}

}  // namespace

QZVungle::QZVungle(const AdsContext& context, const QZNativeInfo& nativeInfo,
                   std::shared_ptr<AdPlugin> plugin)
    : link_(context, nativeInfo, vungleRow(), std::move(plugin)) {
    if (!link_.plugin) qz::print("{} missing.", link_.row.plugin);
}

// Callbacks are taken over on every call that brings them, while the plugin is started once.
// Without a plugin the answer is false and `inited_` stays false, so the next call goes through
// the checks again.
bool QZVungle::init(const Json& networkParams, const AdCallbacks& callbacks) {
    if (callbacks.interstitial) {
        interstitial_ = *callbacks.interstitial;
        if (link_.plugin) {
            link_.plugin->registerInterstitialClosedCallback([self = weak_from_this()] {
                const auto vungle = self.lock();
                if (!vungle) return;
                vungle->link_.videoStopped();
                // `close` is looked up when the event arrives, so a later `init` takes effect. It
                // runs from a temporary copy, which keeps the function alive even if the handler
                // replaces `interstitial_`.
                vungle->link_.safely(AdCallbacks::Interstitial(vungle->interstitial_).close);
            });
        }
    }
    if (callbacks.incentivizedInterstitial) videos_ = *callbacks.incentivizedInterstitial;
    if (inited_) return true;
    if (fieldOr(networkParams, "appId", std::string()).empty()) qz::fail("QZVungle - missing app info");
    if (!link_.plugin) return false;
    startPlugin(networkParams);
    return inited_ = true;
}

void QZVungle::startPlugin(const Json& params) {
    AdPlugin& plugin = *link_.plugin;
    // Wraps a method so that the plugin holds no owning pointer to the network. The lock keeps the
    // network alive while the method runs, and after its end the callback does nothing.
    const auto guarded = [self = weak_from_this()](auto method) {
        return [self, method](auto... args) {
            if (const auto vungle = self.lock()) method(*vungle, args...);
        };
    };
    plugin.init({fieldOr(params, "appId", std::string())});
    plugin.registerVideoCallbacks(guarded([](QZVungle& vungle) { vungle.link_.videoStarted(); }),
                                  guarded([](QZVungle& vungle) { vungle.link_.videoStopped(); }));
    if (plugin.capabilities().interstitialInvalidated) {
        plugin.registerInterstitialInvalidatedCallback(
            guarded([](QZVungle& vungle) { vungle.consume(Source::None); }));
    }
    plugin.registerIncentivizedInterstitialClosedCallback(guarded([](QZVungle& vungle, bool watched) {
        vungle.link_.videoStopped();
        // `playing_` is emptied before the answer goes out. A second close event then finds
        // nothing to finish, and a video started from within the answer keeps its own attempt.
        if (const auto playing = std::exchange(vungle.playing_, nullptr)) {
            safeCall(vungle.link_.errors(), [&] { playing->finish(watched); });
        }
    }));
    if (plugin.capabilities().availabilityReports) {
        plugin.registerIncentivizedInterstitialAvailabilityChangedCallback(
            guarded([](QZVungle& vungle, bool available) { vungle.onAvailability(available); }));
    }
}

// Asks the plugin only while nothing is stored, so repeated calls return the same object. The
// result is null when no video is ready, and a stored video is not checked again here;
// `validateCache` does that.
AdObjectPtr QZVungle::preparedVideo() {
    if (!stored_ && link_.plugin && link_.plugin->hasInterstitialReady({})) {
        stored_ = std::make_shared<AdObject>();
        announced_ = false;
    }
    return stored_;
}

// Looks for a video now but answers on the next frame. If there was none at the time of the call,
// the answer is false even when one arrives before that frame.
void QZVungle::prepare(PrepareCallback callback) {
    const AdObjectPtr video = preparedVideo();
    link_.context.timers.nextFrame([self = weak_from_this(), video, callback = std::move(callback)] {
        const auto vungle = self.lock();
        if (!vungle) return;
        // Another report may have taken it in the meantime.
        if (video && video == vungle->stored_) {
            vungle->announce(video);
            callback(true, video);
        } else {
            callback(false, nullptr);
        }
    });
}

void QZVungle::announce(const AdObjectPtr& video) {
    // The flag is set before the callback runs, so a handler that leads back here does not
    // announce the same video twice.
    if (std::exchange(announced_, true)) return;
    link_.safely(AdCallbacks::IncentivizedInterstitial(videos_).available, video);
}

void QZVungle::prepareInterstitial(const std::string&, PrepareCallback callback) {
    prepare(std::move(callback));
}

void QZVungle::prepareIncentivizedInterstitial(PrepareCallback callback) {
    prepare(std::move(callback));
}

AdObjectPtr QZVungle::getPreparedInterstitial(const std::string&) {
    return preparedVideo();
}

// Clears `stored_` and copies both callback sets before calling out, since a handler may prepare a
// new video or replace the callbacks. With nothing stored it does nothing, so a repeated report is
// harmless. The rewarded side hears of the loss only if the video was announced to it: one polled
// by `getPreparedInterstitial` and then shown leaves it untold.
void QZVungle::consume(Source source) {
    const AdObjectPtr video = std::exchange(stored_, nullptr);
    if (!video) return;
    const auto interstitial = interstitial_;
    const auto videos = videos_;
    if (source != Source::Interstitial) link_.safely(interstitial.invalidate, video);
    if (std::exchange(announced_, false)) link_.safely(videos.invalidate, video);
}

void QZVungle::displayInterstitial(const AdObjectPtr& ad, const std::string& screen) {
    if (!link_.plugin || !ad || ad != stored_) {
        // Nothing will show, so nothing would ever close it.
        link_.safely(AdCallbacks::Interstitial(interstitial_).close);
        return;
    }
    link_.plugin->showInterstitial(screen);
    consume(Source::Interstitial);
}

// False means that a stored video was lost. With no plugin or nothing stored there is nothing to
// lose, so the answer is true; the object passed in is not looked at.
bool QZVungle::validateCache(const AdObjectPtr&) {
    if (!link_.plugin || !stored_ || link_.plugin->hasInterstitialReady({})) return true;
    // The interstitial controller learns it from the answer; the rewarded one must be told.
    consume(Source::Interstitial);
    return false;
}

void QZVungle::showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback) {
    if (!link_.plugin || !ad || ad != stored_) {
        link_.context.timers.after(kRefusalDelay, [callback = std::move(callback)] {
            if (callback) callback(false);
        });
        return;
    }
    // The attempt is stored before the plugin shows the video, because the close callback finds it
    // through `playing_`.
    playing_ = makeAttempt(std::move(callback));
    link_.context.bus.notify(kQZWillBlockUI);
    link_.plugin->showIncentivizedInterstitial();
    consume(Source::IncentivizedInterstitial);
}

// A report of a new video is announced at once, while a polled one waits for `prepare`. A repeated
// "available" changes nothing while a video is stored.
void QZVungle::onAvailability(bool available) {
    if (!available) {
        consume(Source::None);
    } else if (!stored_) {
        stored_ = std::make_shared<AdObject>();
        announced_ = false;
        announce(stored_);
    }
}

}  // namespace qz
