/*
 * Plays a whole game against two scripted ad plugins and checks what the player gets to see and
 * what the game is told. The fixture serves an ad document from a loopback server, and the
 * document decides which plugin provides interstitials and which provides videos. A plugin asked
 * to show something puts a card on the game's own display, and a tap on that card sends the
 * plugin's closing reports back. The tests follow both ends of this path: the log that the plugins
 * share, and the bus event or the video callback that the game answers with.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "qzkivolibrary/ads/QZInterstitial.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"
#include "support/LoopbackServer.hpp"
#include "support/ParkFixture.hpp"
#include "support/ScriptedAdPlugin.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"

namespace taffyton::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr auto kDocument = R"({
    "networks": [{"name": "applovin", "enabled": true, "type": ["interstitial", "incentivizedInterstitial"],
                  "weight": 1}],
    "types": {"interstitials": {"ShopScreen": {"prob": 1}}}})";
/// The videos from a network that reports when it loses one.
constexpr auto kVideosApartDocument = R"({
    "networks": [{"name": "applovin", "enabled": true, "type": ["interstitial"], "weight": 1},
                 {"name": "supersonic", "enabled": true, "type": ["incentivizedInterstitial"], "weight": 1,
                  "networkParams": {"appKey": "k"}}],
    "types": {"interstitials": {"ShopScreen": {"prob": 1}}}})";
// Tapped as a bare point and not looked up by name, so it holds only while the shop keeps its
// button there.
constexpr engine::Vec2 kShopCloseButton{450, 67};

/// A game whose ad document, served on loopback, lists a network whose plugin is scripted to show a plain
/// card for each ad, which a tap closes.
class PluginAdsTest : public ParkFixture {
protected:
    // The members, server and plugins included, are already built when this body runs, so their
    // address and callbacks can go into the options here, ahead of any test's call to park().
    PluginAdsTest() {
        plugin_->cacheAnswer = qz::test::ScriptedAdPlugin::Answer::AtOnce;
        plugin_->onShow = [this] {
            // The callback is read from the plugin when the tap comes, not when the card goes up,
            // so it is the one registered at that time that gets the report.
            showCard("Scripted interstitial", [this] { report(plugin_->interstitialClosed); });
        };
        // Keeps the order of a real playback: started before the card is up, then stopped and
        // closed on the tap. The closing carries true, and the first test expects the offer's
        // callback to answer true as well.
        plugin_->onPlay = [this] {
            report(plugin_->videoStarted);
            showCard("Scripted video", [this] {
                report(plugin_->videoStopped);
                report(plugin_->videoClosed, true);
            });
        };
        options.game.adsUrl = server_.url("/ads.json");
        options.prepare = [this](engine::Engine& engine) {
            engine.http.setOnline(true);
            engine.plugins.add<qz::AdPlugin>(plugin_, "QZNAppLovin");
            // Added for both tests, though only the document with the videos apart lists
            // supersonic.
            engine.plugins.add<qz::AdPlugin>(videoPlugin_, "plugin.supersonic");
            engine.plugins.add<qz::QZNNativeInfo>(std::make_shared<IdentifiedDevice>());
        };
    }

    /// Saved when TAFFYTON_PLAY_PICTURES names a folder, to be looked at.
    void picture(const std::string& name) {
        // The screenshot is taken before the variable is looked at, so each run draws the screen
        // and only the saving is optional.
        const engine::Bitmap shot = driver().screenshot();
        if (const char* folder = std::getenv("TAFFYTON_PLAY_PICTURES")) {
            std::filesystem::create_directories(folder);
            shot.save(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    // Declared ahead of both plugins because they are constructed with it and members are built in
    // order of declaration.
    std::vector<std::string> log;
    /// Its interstitials come from applovin, and its videos from a network that reports when it loses one.
    void serveVideosApart() { options.game.adsUrl = server_.url("/videos-apart.json"); }
    qz::test::ScriptedAdPlugin& interstitials() { return *plugin_; }
    qz::test::ScriptedAdPlugin& videos() { return *videoPlugin_; }

private:
    template <class Callback, class... Args>
    static void report(const Callback& callback, Args... args) {
        qz::test::ScriptedAdPlugin::report(callback, args...);
    }

    void showCard(const std::string& title, std::function<void()> onTap) {
        engine::Display& display = driver().engine().display;
        card_ = display.create<engine::Rect>(engine::Size{300, 200});
        card_->setPosition({240, 160});
        card_->setFillColor({0.95, 0.85, 0.9, 1});
        label_ = display.create<engine::Text>(engine::TextOptions{.text = title, .fontSize = 24});
        label_->setFillColor(engine::kBlack);
        label_->setPosition({240, 160});
        card_->onTouch
            .listen([this, onTap = std::move(onTap)](const engine::TouchEvent& touch) {
                // The earlier phases of a touch are answered without closing anything, so a tap
                // closes the card once, when it ends.
                if (touch.phase != engine::TouchPhase::Ended) return true;
                // Both members are emptied before onTap runs. A callback that put up another card
                // would otherwise have its new card taken away here.
                std::exchange(card_, nullptr)->removeSelf();
                std::exchange(label_, nullptr)->removeSelf();
                onTap();
                return true;
            })
            .detach();
    }

    /// The native side that knows the device's advertising id, which the video network needs.
    class IdentifiedDevice final : public qz::QZNNativeInfo {
    public:
        std::string getUserAgent() override { return "test"; }
        std::optional<std::string> getAdvertisingId() override { return "ad-id"; }
    };

    support::LoopbackServer server_{[](httplib::Server& routes) {
        routes.Get("/ads.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kDocument, "application/json");
        });
        routes.Get("/videos-apart.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kVideosApartDocument, "application/json");
        });
    }};
    std::shared_ptr<qz::test::ScriptedAdPlugin> plugin_ =
        std::make_shared<qz::test::ScriptedAdPlugin>("applovin", log);
    // Unlike the first plugin, this one is given the capability to report availability, which the
    // second test uses to take a video back.
    std::shared_ptr<qz::test::ScriptedAdPlugin> videoPlugin_ = std::make_shared<qz::test::ScriptedAdPlugin>(
        "supersonic", log, qz::AdPluginCapabilities{.availabilityReports = true});
    std::shared_ptr<engine::Rect> card_;
    std::shared_ptr<engine::Text> label_;
};

TEST_F(PluginAdsTest, ShowsAnInterstitialAfterTheShopAndPaysForAWatchedVideo) {
    park();
    int interstitials = 0;
    // Counting on the bus shows that the library passed the plugin's closing on, which the
    // disappearance of the card alone would not.
    const auto closed =
        context().bus.registerListener(qz::kQZInterstitialClosedEvent, [&] { ++interstitials; });
    game().navigator.showShop();
    settle();
    driver().tap(kShopCloseButton);
    settle();
    picture("plugin-interstitial");
    // Contains compares whole entries here, so the space at the end is part of what is expected.
    EXPECT_THAT(log, Contains("applovin show "));
    driver().tap({240, 160});
    driver().wait(100);
    EXPECT_EQ(interstitials, 1);

    ASSERT_TRUE(driver().waitUntil([&] { return game().videoOffers.hasVideoOffer(); }, 3000));
    std::vector<bool> answers;
    game().videoOffers.showVideoOffer([&](bool completed) { answers.push_back(completed); }, {"Coins"});
    driver().wait(300);
    picture("plugin-video");
    driver().tap({240, 160});
    driver().wait(100);
    // Compares the whole list, so a callback that came twice would fail as surely as one that
    // answered false.
    EXPECT_EQ(answers, std::vector{true});
    EXPECT_THAT(driver().state().errors, testing::IsEmpty());
}

// The popup offered a video that its network lost before the tap: the request is refused, and the
// interstitial that was loading must not follow the player's choice of a video either.
TEST_F(PluginAdsTest, AVideoOfferRefusedForALostVideoStillDropsTheInterstitialOnItsWay) {
    serveVideosApart();
    // With Later, the interstitial stays on its way until the test itself reports it as loaded,
    // which leaves room to ask for the video in between.
    interstitials().cacheAnswer = qz::test::ScriptedAdPlugin::Answer::Later;
    interstitials().interstitialReady = false;
    videos().videoReady = true;
    park();
    ASSERT_TRUE(driver().waitUntil([&] { return game().videoOffers.hasVideoOffer(); }, 3000));
    game().navigator.showShop();
    settle();
    driver().tap(kShopCloseButton);
    settle();

    // The loss has to come after the offer was seen and before it is taken up. The assertion below
    // makes sure that the library has noticed it, or the request would not be a refused one.
    qz::test::ScriptedAdPlugin::report(videos().availability, false);
    ASSERT_FALSE(game().library.ads.hasIncentivizedOfferAvailable());
    std::vector<bool> answers;
    game().videoOffers.showVideoOffer([&](bool completed) { answers.push_back(completed); }, {"Coins"});
    driver().wait(100);
    // Only now does the interstitial for the shop arrive, after the refusal. The wait that follows
    // gives a wrongly kept request time to show it.
    qz::test::ScriptedAdPlugin::report(interstitials().interstitialLoaded, true, std::string("ShopScreen"));
    driver().wait(100);
    EXPECT_EQ(answers, std::vector{false});
    // Matches a part of each entry, so a show with anything after the name is caught.
    EXPECT_THAT(log, Not(Contains(HasSubstr("applovin show"))));
}

}  // namespace
}  // namespace taffyton::test
