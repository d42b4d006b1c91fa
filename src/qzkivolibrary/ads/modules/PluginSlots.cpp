/*
 * Matches what is asked of one ad plugin with what the plugin later reports, for interstitials,
 * rewarded videos and banners. A prepare or a banner's show stores an attempt and then calls the
 * plugin, and the report comes back through onLoaded, which finishes that attempt; a playing video
 * is answered by onClosed. The ad objects are only tokens for what the plugin holds, so a slot
 * compares pointers to tell the current ad from a stale one. The slots share a PluginLink, whose
 * ids must be filled before a row that needs ids can load anything.
 */
#include "qzkivolibrary/ads/modules/PluginSlots.hpp"

#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/modules/AdPlugin.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/media/AdVideoSignals.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {
namespace {

// In milliseconds.
constexpr double kRefusalDelay = 10;

}  // namespace

// Keeps references to the context and the native info, so both must outlive the link.
PluginLink::PluginLink(const AdsContext& ads, const QZNativeInfo& native, AdPluginRow pluginRow,
                       std::shared_ptr<AdPlugin> adPlugin)
    : context(ads), nativeInfo(native), row(std::move(pluginRow)), plugin(std::move(adPlugin)) {}

void PluginLink::holdBackKey() {
    if (backKey_ || !row.holdsBackKey) return;
    // The listener holds the plugin weakly, so it does not keep it alive, and asks for the
    // capability at each press rather than once here.
    backKey_ = context.backKey.insertBackKeyListener([plugin = std::weak_ptr(plugin)] {
        const auto held = plugin.lock();
        if (held && held->capabilities().backKey) held->backKeyPressed();
    });
}

void PluginLink::videoStarted() {
    // The exchange sets the flag and returns the old one, so of two starts in a row only the first
    // is announced.
    if (std::exchange(videoOn_, true)) return;
    context.bus.notify(kQZAdsWillStartVideo);
}

void PluginLink::videoStopped() {
    if (!std::exchange(videoOn_, false)) return;
    context.bus.notify(kQZAdsDidStopVideo);
}

// Defined here because the header only declares AdsContext, while the template safely needs the
// sink there.
ErrorSink& PluginLink::errors() const {
    return context.errors;
}

// Outside the per-screen mode every screen maps to "", so they all share one stored ad and one
// attempt.
std::string InterstitialSlot::key(const std::optional<std::string>& screen) const {
    return perScreen() ? screen.value_or("") : "";
}

void InterstitialSlot::prepare(const std::string& screen, AdNetwork::PrepareCallback callback) {
    if (const AdObjectPtr stored = prepared(screen)) {
        callback(true, stored);
        return;
    }
    // A row without an ids function needs no id; any other row is refused until its id is known.
    const bool hasId = !link_.row.ids || link_.ids.interstitial;
    if (!link_.plugin || !hasId) {
        callback(false, nullptr);
        return;
    }
    // Set before asking, since the answer may come before the call returns.
    const auto attempt = makeAttempt(std::move(callback));
    pending_[key(screen)] = attempt;
    if (link_.row.interstitial == AdLoad::PollNextFrame) {
        link_.context.timers.nextFrame([this, attempt, plugin = std::weak_ptr(link_.plugin)] {
            const auto held = plugin.lock();
            // A report may have ended the attempt before this frame, and then polling again would
            // store a second ad.
            if (held && !attempt->finished) onLoaded(held->hasInterstitialReady({}), {});
        });
    } else {
        link_.plugin->cacheInterstitial(perScreen() ? screen : std::string());
    }
}

AdObjectPtr InterstitialSlot::prepared(const std::string& screen) const {
    const auto stored = stored_.find(key(screen));
    return stored == stored_.end() ? nullptr : stored->second;
}

void InterstitialSlot::display(const AdObjectPtr& ad, const std::string& screen) {
    // A null ad gets the end iterator, so its screen is never read.
    const auto stored = ad ? stored_.find(key(ad->screen)) : stored_.end();
    // Set before the check, since close reports only while this flag is on, and a refused display
    // must still report its close.
    showing_ = true;
    if (!link_.plugin || stored == stored_.end() || stored->second != ad) {
        // Nothing will show, so nothing would ever close it.
        close();
        return;
    }
    // Taken out before showing, so that the same ad cannot be displayed twice and the next prepare
    // asks for a new one.
    stored_.erase(stored);
    link_.holdBackKey();
    if (link_.row.swallowsBackPress) swallowBackPress();
    link_.plugin->showInterstitial(perScreen() ? ad->screen.value_or(screen) : std::string());
}

void InterstitialSlot::swallowBackPress() {
    if (!link_.context.platform.android || !link_.plugin->capabilities().removeBackKeyListener) return;
    // The listener drops its own handle at the first press, so it takes one press at most;
    // releaseSwallow may drop it sooner.
    swallow_ = link_.context.backKey.insertBackKeyListener([this] { swallow_.reset(); });
}

// Without a plugin, an ad or a validating row there is nothing to ask, and the ad counts as valid.
bool InterstitialSlot::validate(const AdObjectPtr& ad) {
    if (!link_.plugin || !ad || !link_.row.validates) return true;
    const std::string screen = key(ad->screen);
    if (link_.plugin->hasInterstitialReady(screen)) return true;
    // Erased only if it is still the stored one, so checking an old ad leaves a newer one in
    // place.
    if (const auto stored = stored_.find(screen); stored != stored_.end() && stored->second == ad) {
        stored_.erase(stored);
    }
    return false;
}

void InterstitialSlot::onLoaded(bool loaded, const std::string& screen) {
    const std::string name = perScreen() ? screen : std::string();
    AdObjectPtr ad;
    AdObjectPtr replaced;
    if (loaded) {
        ad = std::make_shared<AdObject>();
        if (perScreen()) ad->screen = name;
        // Stored before anyone is told, so a prepare made from within a callback finds the new ad.
        // A failed load leaves the stored one as it was.
        replaced = std::exchange(stored_[name], ad);
    }
    // Each screen has its own attempt, so that one screen's report does not answer another's.
    if (const auto pending = pending_.find(name); pending != pending_.end()) {
        // Held by its own pointer, because the callback may prepare again and replace the entry in
        // the map.
        const auto attempt = pending->second;
        // A finished attempt stays in the map, so such a row passes every further report to the
        // last callback, where finish would ignore it.
        if (link_.row.reportsToLatestPrepare && attempt->finished) {
            const auto callback = attempt->callback;
            if (callback) safeCall(link_.context.errors, [&] { callback(loaded, ad); });
        } else {
            safeCall(link_.context.errors, [&] { attempt->finish(loaded, ad); });
        }
    }
    // The plugin shows only its latest, so whoever holds the one before holds nothing.
    if (replaced) link_.safely(AdCallbacks::Interstitial(callbacks_).invalidate, replaced);
}

void InterstitialSlot::onClosed() {
    // The back key and the video signal are settled first, so the close callback may show the next
    // ad at once.
    link_.releaseBackKey();
    link_.videoStopped();
    close();
}

void InterstitialSlot::close() {
    // Cleared before the callback runs, or a display made from within it would lose its own flag.
    if (!std::exchange(showing_, false)) return;
    link_.safely(AdCallbacks::Interstitial(callbacks_).close);
}

void VideoSlot::autoCache() {
    // Stays set, so onClosed prepares the next video after each one.
    autoCaches_ = true;
    prepare([](bool, const AdObjectPtr&) {});
}

void VideoSlot::prepare(AdNetwork::PrepareCallback callback) {
    if (const AdObjectPtr stored = stored_) {
        callback(true, stored);
        return;
    }
    const bool hasId = !link_.row.ids || link_.ids.incentivizedInterstitial;
    if (!link_.plugin || !hasId) {
        callback(false, nullptr);
        return;
    }
    const auto attempt = makeAttempt(std::move(callback));
    pending_ = attempt;
    switch (link_.row.incentivizedInterstitial) {
        case AdLoad::PollNextFrame:
            link_.context.timers.nextFrame([this, attempt, plugin = std::weak_ptr(link_.plugin)] {
                const auto held = plugin.lock();
                if (held && !attempt->finished) onLoaded(held->hasIncentivizedInterstitialReady());
            });
            break;
        case AdLoad::PluginReport: break;  // the plugin loads its videos by itself
        default: link_.plugin->cacheIncentivizedInterstitial();
    }
}

void VideoSlot::show(const AdObjectPtr& ad, AdNetwork::Answer callback) {
    if (!link_.plugin || !ad || ad != stored_) {
        // The refusal goes through a timer, so the caller is not answered from inside its own
        // call.
        link_.context.timers.after(kRefusalDelay, [callback = std::move(callback)] {
            if (callback) callback(false);
        });
        return;
    }
    // The video leaves the slot before it plays, so its holders hear that it is invalid and a
    // prepare meanwhile asks for another.
    drop();
    playing_ = makeAttempt(std::move(callback));
    link_.holdBackKey();
    link_.plugin->showIncentivizedInterstitial();
}

void VideoSlot::store(const AdObjectPtr& video) {
    const AdObjectPtr replaced = std::exchange(stored_, video);
    // Copied, so that a callback which sets new callbacks does not change the pair in use. The new
    // video is announced before the old one is withdrawn.
    const auto callbacks = callbacks_;
    link_.safely(callbacks.available, video);
    if (replaced) link_.safely(callbacks.invalidate, replaced);
}

void VideoSlot::drop() {
    const AdObjectPtr dropped = std::exchange(stored_, nullptr);
    const auto callbacks = callbacks_;
    if (dropped) link_.safely(callbacks.invalidate, dropped);
}

void VideoSlot::onLoaded(bool loaded) {
    AdObjectPtr video;
    if (loaded) {
        video = std::make_shared<AdObject>();
        // Stored first, so available is called before the prepare gets its answer.
        store(video);
    }
    if (const auto attempt = pending_)
        safeCall(link_.context.errors, [&] { attempt->finish(loaded, video); });
}

void VideoSlot::onClosed(bool watched) {
    link_.releaseBackKey();
    link_.videoStopped();
    if (const auto playing = std::exchange(playing_, nullptr)) {
        safeCall(link_.context.errors, [&] { playing->finish(watched); });
    }
    // Comes after the answer, so the viewer's result does not wait for the next load.
    if (autoCaches_) prepare([](bool, const AdObjectPtr&) {});
}

void VideoSlot::onAvailability(bool available) {
    // A repeated report keeps the object, since show accepts only the very one that was handed
    // out.
    if (available && !stored_) {
        store(std::make_shared<AdObject>());
    } else if (!available) {
        drop();
    }
}

void BannerSlot::setFormat(const Json& params) {
    format_ = link_.row.banner(params, link_.context.platform);
    format_.size = link_.nativeInfo.convertKivoSizeToNative(format_.size);
}

void BannerSlot::show(engine::Vec2 position, std::optional<BannerAnchor> anchor, AdNetwork::Answer callback) {
    const AdPluginRow& row = link_.row;
    // The anchor is a share of the size: 0.5 and 1 on a banner of 320 by 50 subtract 160 from x
    // and 50 from y.
    if (anchor) position -= {anchor->dx * format_.size.width, anchor->dy * format_.size.height};
    BannerRequest request{
        .point = row.bannerPointConverted ? link_.nativeInfo.convertKivoPointToNative(position) : position};
    if (row.bannerSizeName) request.sizeName = format_.sizeName;
    if (row.bannerId) request.bannerId = link_.ids.banner;
    if (row.bannerPhoneFlag) request.phone = !link_.context.platform.tablet;

    // Stored before the plugin is asked, so a report from inside showBanner finds it. A refusal
    // takes the same way through onLoaded.
    pending_ = makeAttempt(std::move(callback));
    const bool hasId = !row.ids || link_.ids.banner;
    if (link_.plugin && hasId) {
        link_.plugin->showBanner(request);
    } else {
        onLoaded(false);
    }
}

void BannerSlot::hide() {
    if (link_.plugin) link_.plugin->hideBanner();
}

void BannerSlot::onLoaded(bool loaded) {
    // Only the first report after a show answers; later ones find the attempt finished.
    if (const auto pending = pending_) pending->finish(loaded);
}

}  // namespace qz
