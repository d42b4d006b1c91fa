#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/AdNetwork.hpp"
#include "qzkivolibrary/ads/modules/AdPluginRow.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"

namespace qz {

class AdPlugin;
class QZNativeInfo;
struct AdsContext;

/// What an attempt shares with the report that ends it, which may come late, twice or at once.
template <class Callback>
struct AdAttempt {
    Callback callback;
    bool finished = false;

    /// Calls it the first time only.
    template <class... Args>
    void finish(Args&&... args) {
        if (std::exchange(finished, true) || !callback) return;
        const Callback copy = callback;
        copy(std::forward<Args>(args)...);
    }
};

template <class Callback>
using AdAttemptPtr = std::shared_ptr<AdAttempt<Callback>>;

template <class Callback>
AdAttemptPtr<Callback> makeAttempt(Callback callback) {
    return std::make_shared<AdAttempt<Callback>>(AdAttempt<Callback>{std::move(callback)});
}

/// What the slots of one adapter share: its network, its plugin, the back key and the video signals.
class PluginLink {
public:
    PluginLink(const AdsContext& ads, const QZNativeInfo& native, AdPluginRow pluginRow,
               std::shared_ptr<AdPlugin> adPlugin);

    const AdsContext& context;
    const QZNativeInfo& nativeInfo;
    const AdPluginRow row;
    /// Null without the plugin.
    const std::shared_ptr<AdPlugin> plugin;
    AdPluginIds ids{};

    /// At most once on the stack; forwards the press to the plugin when it takes it.
    void holdBackKey();
    void releaseBackKey() { backKey_.reset(); }

    /// Each start is stopped once, whatever the plugin reports.
    void videoStarted();
    void videoStopped();

    /// Calls it when set, and reports what it throws.
    template <class Function, class... Args>
    void safely(const Function& function, Args&&... args) const {
        if (function) safeCall(errors(), function, std::forward<Args>(args)...);
    }
    [[nodiscard]] ErrorSink& errors() const;

private:
    engine::Handle backKey_;
    bool videoOn_ = false;
};

/// The interstitials that a plugin has cached, for every screen or one for each.
class InterstitialSlot {
public:
    explicit InterstitialSlot(PluginLink& link) : link_(link) {}

    void setCallbacks(AdCallbacks::Interstitial callbacks) { callbacks_ = std::move(callbacks); }
    /// When the plugin's interstitial goes, on Android, the back key works again.
    void releaseSwallow() { swallow_.reset(); }

    void prepare(const std::string& screen, AdNetwork::PrepareCallback callback);
    [[nodiscard]] AdObjectPtr prepared(const std::string& screen) const;
    void display(const AdObjectPtr& ad, const std::string& screen);
    bool validate(const AdObjectPtr& ad);

    void onLoaded(bool loaded, const std::string& screen);
    void onClosed();

private:
    [[nodiscard]] bool perScreen() const { return link_.row.interstitial == AdLoad::CachePerScreen; }
    [[nodiscard]] std::string key(const std::optional<std::string>& screen) const;
    void swallowBackPress();

    /// Closes once for each display.
    void close();

    PluginLink& link_;
    AdCallbacks::Interstitial callbacks_;
    bool showing_ = false;
    std::map<std::string, AdObjectPtr> stored_;  // by screen, or under "" for all
    std::map<std::string, AdAttemptPtr<AdNetwork::PrepareCallback>> pending_;
    engine::Handle swallow_;
};

/// The one rewarded video that a plugin holds.
class VideoSlot {
public:
    explicit VideoSlot(PluginLink& link) : link_(link) {}

    void setCallbacks(AdCallbacks::IncentivizedInterstitial callbacks) { callbacks_ = std::move(callbacks); }
    void autoCache();

    void prepare(AdNetwork::PrepareCallback callback);
    void show(const AdObjectPtr& ad, AdNetwork::Answer callback);

    void onLoaded(bool loaded);
    void onClosed(bool watched);
    void onAvailability(bool available);

private:
    /// Announces the video, and drops the one that it replaces.
    void store(const AdObjectPtr& video);
    void drop();

    PluginLink& link_;
    AdCallbacks::IncentivizedInterstitial callbacks_;
    bool autoCaches_ = false;
    AdObjectPtr stored_;
    AdAttemptPtr<AdNetwork::PrepareCallback> pending_;
    AdAttemptPtr<AdNetwork::Answer> playing_;
};

/// The banner that a plugin places.
class BannerSlot {
public:
    explicit BannerSlot(PluginLink& link) : link_(link) {}

    /// Once the plugin has started.
    void setFormat(const Json& params);

    void show(engine::Vec2 position, std::optional<BannerAnchor> anchor, AdNetwork::Answer callback);
    void hide();
    void onLoaded(bool loaded);

private:
    PluginLink& link_;
    BannerFormat format_{};  // its size in content units
    AdAttemptPtr<AdNetwork::Answer> pending_;
};

}  // namespace qz
