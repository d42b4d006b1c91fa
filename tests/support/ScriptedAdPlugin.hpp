/*
 * Plays an ad network from a script. Requests are written to a log that the test owns, registered
 * callbacks are stored in public members, and the test fires those through report(). Only the two
 * cache requests answer by themselves, as `cacheAnswer` says. The factory makes numbered plugins
 * that share one log, which shows the order of calls across them.
 */
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qzkivolibrary/ads/modules/AdPlugin.hpp"

namespace qz::test {

/// A network's native plugin that logs what it is asked, and answers as the test has scripted it.
class ScriptedAdPlugin final : public AdPlugin {
public:
    /// How it answers a request to cache.
    enum class Answer { Later, AtOnce, Twice, Fails };

    // The log is held by reference and must outlive the plugin. Each entry starts with the name,
    // so plugins that share a log can be told apart.
    ScriptedAdPlugin(std::string name, std::vector<std::string>& log, AdPluginCapabilities capabilities = {})
        : name_(std::move(name)), log_(log), capabilities_(capabilities) {}

    [[nodiscard]] AdPluginCapabilities capabilities() const override { return capabilities_; }

    void init(const std::vector<std::string>& arguments) override {
        note(fmt::format("init {}", fmt::join(arguments, ",")));
    }
    void setAutorefresh(bool autorefresh) override { note(fmt::format("autorefresh {}", autorefresh)); }

    // This and the registrations below replace the callback stored before; an empty one makes
    // report() do nothing.
    void registerVideoCallbacks(Report onStart, Report onStop) override {
        videoStarted = std::move(onStart);
        videoStopped = std::move(onStop);
    }
    void registerInterstitialLoadedCallback(ScreenReport callback) override {
        interstitialLoaded = std::move(callback);
    }
    void registerInterstitialClosedCallback(Report callback) override {
        interstitialClosed = std::move(callback);
    }
    void registerInterstitialInvalidatedCallback(Report callback) override {
        interstitialInvalidated = std::move(callback);
    }
    void registerIncentivizedInterstitialLoadedCallback(Flag callback) override {
        videoLoaded = std::move(callback);
    }
    void registerIncentivizedInterstitialClosedCallback(Flag callback) override {
        videoClosed = std::move(callback);
    }
    void registerIncentivizedInterstitialAvailabilityChangedCallback(Flag callback) override {
        availability = std::move(callback);
    }
    void registerBannerLoadedCallback(Flag callback) override { bannerLoaded = std::move(callback); }
    void registerBlockInterface(Report callback) override { blockInterface = std::move(callback); }
    void registerMoreGamesClosedCallback(Report callback) override { moreGamesClosed = std::move(callback); }
    void registerMoreGamesFailCallback(Report callback) override { moreGamesFailed = std::move(callback); }
    void registerRemoveBackKeyListener(Report callback) override {
        removeBackKeyListener = std::move(callback);
    }

    void cacheInterstitial(const std::string& screen) override {
        note("cache " + screen);
        // The request is noted before the answer, so anything the callback logs comes after it.
        // The callback is looked up anew at each report: with Twice, one that registers another in
        // its place sends the second report to the new one.
        answer([this, screen](bool loaded) { report(interstitialLoaded, loaded, screen); });
    }
    // Showing only logs. A test that wants the screen to close fires `interstitialClosed` itself.
    void showInterstitial(const std::string& screen) override { note("show " + screen); }
    // The same for every screen, and untouched by how the cache requests were answered.
    [[nodiscard]] bool hasInterstitialReady(const std::string&) override { return interstitialReady; }

    void cacheIncentivizedInterstitial() override {
        note("cache video");
        answer([this](bool loaded) { report(videoLoaded, loaded); });
    }
    void showIncentivizedInterstitial() override { note("play"); }
    [[nodiscard]] bool hasIncentivizedInterstitialReady() override { return videoReady; }

    void showBanner(const BannerRequest& request) override {
        // An absent size, banner id or phone flag is logged as "-", so the entry keeps its number
        // of fields.
        note(fmt::format("banner {},{} {} {} {}", request.point.x, request.point.y,
                         request.sizeName.value_or("-"), request.bannerId.value_or("-"),
                         request.phone ? fmt::format("{}", *request.phone) : "-"));
    }
    void hideBanner() override { note("hide"); }

    void showMoreGames() override { note("more games"); }
    void enableMoreGamesCache() override { note("preload"); }
    void backKeyPressed() override { note("back"); }

    /// Calls a registered report as the plugin would, with a copy, since the report may register anew.
    template <class Callback, class... Args>
    static void report(const Callback& callback, Args&&... args) {
        if (!callback) return;
        // Were the stored callback called directly, registering anew from within it would destroy
        // the function while it runs.
        const Callback copy = callback;
        copy(std::forward<Args>(args)...);
    }

    // Read at each cache request, so a test may change it between two of them.
    Answer cacheAnswer = Answer::Later;
    // Interstitials start out ready and videos do not; a test sets these flags itself, as no cache
    // answer changes them.
    bool interstitialReady = true;
    bool videoReady = false;

    Report videoStarted, videoStopped, interstitialClosed, interstitialInvalidated, blockInterface,
        moreGamesClosed, moreGamesFailed, removeBackKeyListener;
    ScreenReport interstitialLoaded;
    Flag videoLoaded, videoClosed, availability, bannerLoaded;

private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    // Runs the callback before the cache request returns, or not at all for Later. Nothing is kept
    // for a late answer: the test sends it through report() with the stored callback.
    void answer(const std::function<void(bool)>& loaded) const {
        switch (cacheAnswer) {
            case Answer::Later: return;
            // Reports once here and once more in the case below.
            case Answer::Twice: loaded(true); [[fallthrough]];
            case Answer::AtOnce: loaded(true); return;
            case Answer::Fails: loaded(false); return;
        }
    }

    std::string name_;
    std::vector<std::string>& log_;
    AdPluginCapabilities capabilities_;
};

/// Makes the plugin instances of a network that has several.
class ScriptedAdPluginFactory final : public AdPluginFactory {
public:
    // The log is passed on by reference to each plugin made, so it must outlive them as well as
    // the factory.
    ScriptedAdPluginFactory(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}

    [[nodiscard]] std::shared_ptr<AdPlugin> create() override {
        // The number is taken before the plugin is added, so it counts from one: a factory named
        // "net" makes "net1", then "net2".
        made.push_back(std::make_shared<ScriptedAdPlugin>(fmt::format("{}{}", name_, made.size() + 1), log_));
        return made.back();
    }

    // Shares ownership with the callers of create(), so a test can script or inspect a plugin even
    // after they let it go.
    std::vector<std::shared_ptr<ScriptedAdPlugin>> made;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

}  // namespace qz::test
