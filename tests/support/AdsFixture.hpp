/*
 * Puts fake ad networks under the library, so that a test decides when an ad arrives, fails or is
 * answered. The fakes write what they are asked to one shared log and keep the callbacks they get;
 * the test later calls those through `deliver`, `announceVideo` or `answers`. The fixture
 * registers one factory per network before the library starts, and a fake exists only once its
 * factory has run. So a test calls `start` with a document first, and then reaches for
 * `fake(name)`.
 */
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qzkivolibrary/ads/AdNetwork.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {

/// A network of every type that logs what it is asked, and answers only when the test says so.
class FakeAdNetwork final : public AdNetwork {
public:
    FakeAdNetwork(engine::Display& display, std::vector<std::string>& log) : display_(display), log_(log) {}

    /// Its parameters "refuses" and "throws" make it fail.
    bool init(const Json& params, const AdCallbacks& given) override {
        // Throws before any callback is stored, whereas "refuses" answers false only after they
        // have been taken over.
        if (fieldOr(params, "throws", false)) throw std::runtime_error("no application id");
        // Copies only the callbacks that are given, so a later call for another ad type leaves the
        // earlier ones in place.
        if (given.interstitial) callbacks.interstitial = given.interstitial;
        if (given.incentivizedInterstitial)
            callbacks.incentivizedInterstitial = given.incentivizedInterstitial;
        if (given.banner) callbacks.banner = given.banner;
        if (given.moreGames) callbacks.moreGames = given.moreGames;
        return !fieldOr(params, "refuses", false);
    }
    [[nodiscard]] bool isAvailable() const override { return true; }

    void prepareInterstitial(const std::string& screen, PrepareCallback callback) override {
        note("prepare " + screen);
        // Only the latest callback is kept: a second preparation before `deliver` replaces the
        // first.
        prepared = std::move(callback);
    }
    // Hands out `held` once; the next call answers null until the test sets it again.
    AdObjectPtr getPreparedInterstitial(const std::string&) override { return std::exchange(held, nullptr); }
    void displayInterstitial(const AdObjectPtr&, const std::string& screen) override {
        note("display " + screen);
    }
    bool validateCache(const AdObjectPtr&) override { return false; }

    void prepareIncentivizedInterstitial(PrepareCallback callback) override {
        // Shares the log wording and `prepared` with interstitials: network "x" logs "x prepare
        // video", and `deliver` answers it too.
        prepareInterstitial("video", std::move(callback));
    }
    void showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback) override {
        // Comes before the log entry and the stored answer, so a broken player leaves no trace in
        // either.
        if (isBroken) throw std::runtime_error("no player");
        note("play");
        answers.push_back(std::move(callback));
        // The ad is used up as soon as it plays, while its answer stays pending in `answers`.
        // Needs an `init` that brought the video callbacks.
        callbacks.incentivizedInterstitial->invalidate(ad);
    }

    void showBanner(engine::Vec2, std::optional<BannerAnchor>, Answer callback) override {
        note("banner");
        answers.push_back(std::move(callback));
    }
    void hideBanner() override { note("hide"); }

    void prepareNative(const std::string& screen, PrepareCallback callback) override {
        prepareInterstitial(screen, std::move(callback));
    }
    std::shared_ptr<engine::Node> createNative(const AdObjectPtr&, const std::string&, const Json&) override {
        return display_.create<engine::Group>();
    }

    void showMoreGames() override { note("more games"); }
    void enableMoreGamesCache() override { note("preload"); }

    /// Answers the latest preparation with a new ad.
    AdObjectPtr deliver(std::optional<std::string> screen = {}) {
        auto ad = std::make_shared<AdObject>();
        ad->screen = std::move(screen);
        // Calls a copy, because the answer may lead straight to another preparation, which assigns
        // `prepared` while the call is still running.
        PrepareCallback(prepared).operator()(true, ad);
        return ad;
    }
    // Offers a video unasked, through the callbacks from `init` rather than through `prepared`.
    AdObjectPtr announceVideo() {
        auto video = std::make_shared<AdObject>();
        callbacks.incentivizedInterstitial->available(video);
        return video;
    }

    AdCallbacks callbacks;
    PrepareCallback prepared;
    std::vector<Answer> answers;  ///< of its banners and videos
    AdObjectPtr held;
    bool isBroken = false;

private:
    void note(const std::string& what) { log_.push_back(name() + " " + what); }

    engine::Display& display_;
    std::vector<std::string>& log_;
};

/// A Google build with the no-ads credit "noAds" and the fake networks "x", "y" and "z".
class AdsFixture : public TouchFixture {
public:
    AdsFixture() {
        config.store.google = true;
        config.credits = [](const QZTagsManager&) { return QZCreditsConfig{{"noAds", 0}}; };
        config.ads = {.urls = {{"urlAndroid", "ads.json"}}, .noAdsCredit = "noAds"};
        for (const std::string name : {"x", "y", "z"}) {
            // Takes `name` by value, as the loop variable is gone by the time the library calls
            // this.
            const auto create = [this, name](const AdsContext& context) {
                auto network = std::make_shared<FakeAdNetwork>(context.engine.display, log);
                // Keeps a plain pointer, since the returned one owns the fake. A later run of the
                // factory, as after a restart, replaces the entry.
                fakes_[name] = network.get();
                return network;
            };
            config.ads->adapters.push_back({name, {kAdTypes.begin(), kAdTypes.end()}, create});
        }
    }

    QZAds& ads() { return library().ads; }
    FakeAdNetwork& fake(const std::string& name) { return *fakes_.at(name); }

    /// An enabled entry of the document's "networks".
    static std::string network(std::string_view name, std::string_view type,
                               std::string_view fields = R"("weight": 1)") {
        // `fields` is pasted in after a comma, so it must hold at least one JSON member. By
        // default, "x" and "banner" give {"name": "x", "enabled": true, "type": ["banner"],
        // "weight": 1}.
        return fmt::format(R"({{"name": "{}", "enabled": true, "type": ["{}"], {}}})", name, type, fields);
    }

    /// Starts the library on a document, and runs until its first networks have been asked.
    void start(const std::vector<std::string>& networks, std::string_view types = "{}",
               std::string_view configs = "{}") {
        // Must be written before the step below, which is what starts the library if nothing has
        // used it yet.
        writeResource("ads.json", fmt::format(R"({{"networks": [{}], "types": {}, "configs": {}}})",
                                              fmt::join(networks, ", "), types, configs));
        step(2);
    }

    void stayAway(double seconds) {
        engine().notify(engine::ApplicationEvent::Suspend);
        // The clock moves between the two events, so the time passes while the application is
        // suspended. No frame runs here; the test steps on by itself.
        skipWallClock(seconds);
        engine().notify(engine::ApplicationEvent::Resume);
    }

    /// Its answer goes to the log.
    void requestVideo(OfferParams params = {}) {
        ads().showIncentivizedOffer(
            [this](bool completed) { log.emplace_back(completed ? "reward" : "no reward"); },
            kQZAdsIncentivizedInterstitialType, std::move(params));
    }

private:
    std::map<std::string, FakeAdNetwork*> fakes_;
};

}  // namespace qz::test
