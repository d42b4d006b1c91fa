#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/modules/AdPlugin.hpp"

namespace qz {

struct AdsContext;

/// The engine plugin of the one network that reports in events named by their phase.
class LeadboltPlugin {
public:
    using Listener = std::function<void(const std::string& phase)>;

    virtual ~LeadboltPlugin() = default;

    virtual void startSession(const std::string& apiKey) = 0;
    /// Phases: "onModuleCached", "onModuleLoaded", "onModuleClosed", "onModuleFailed", and others ignored.
    virtual void init(Listener listener) = 0;
    virtual void loadModuleToCache(const std::string& module) = 0;
    virtual void loadModule(const std::string& module) = 0;
};

/// Turns its phases into the reports of an `AdPlugin`, and mutes the back key while its view is up.
class LeadboltShim final : public AdPlugin, public std::enable_shared_from_this<LeadboltShim> {
public:
    LeadboltShim(const AdsContext& context, std::shared_ptr<LeadboltPlugin> plugin);

    /// With the api key.
    void init(const std::vector<std::string>& arguments) override;
    void registerInterstitialLoadedCallback(ScreenReport callback) override { loaded_ = std::move(callback); }
    void registerInterstitialClosedCallback(Report callback) override { closed_ = std::move(callback); }
    void cacheInterstitial(const std::string& screen) override;
    void showInterstitial(const std::string& screen) override;

private:
    void onPhase(const std::string& phase);
    void report(const Report& report) const;

    const AdsContext& context_;
    std::shared_ptr<LeadboltPlugin> plugin_;
    ScreenReport loaded_;
    Report closed_;
    bool displayInterstitialCalled_ = false;
    engine::Handle lock_;
    int lockedFor_ = 0;  // counts the views that took the lock
};

}  // namespace qz
