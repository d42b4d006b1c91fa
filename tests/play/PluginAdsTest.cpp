#include <cstdlib>
#include <filesystem>

#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "qzkivolibrary/ads/QZInterstitial.hpp"
#include "support/LoopbackServer.hpp"
#include "support/ParkFixture.hpp"
#include "support/ScriptedAdPlugin.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"

namespace taffyton::test {
namespace {

using testing::Contains;

constexpr auto kDocument = R"({
    "networks": [{"name": "applovin", "enabled": true, "type": ["interstitial", "incentivizedInterstitial"],
                  "weight": 1}],
    "types": {"interstitials": {"ShopScreen": {"prob": 1}}}})";
constexpr engine::Vec2 kShopCloseButton{450, 67};

/// A game whose ad document, served on loopback, lists a network whose plugin is scripted to show a plain
/// card for each ad, which a tap closes.
class PluginAdsTest : public ParkFixture {
protected:
    PluginAdsTest() {
        plugin_->cacheAnswer = qz::test::ScriptedAdPlugin::Answer::AtOnce;
        plugin_->onShow = [this] {
            showCard("Scripted interstitial", [this] { report(plugin_->interstitialClosed); });
        };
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
        };
    }

    /// Saved when TAFFYTON_PLAY_PICTURES names a folder, to be looked at.
    void picture(const std::string& name) {
        const engine::Bitmap shot = driver().screenshot();
        if (const char* folder = std::getenv("TAFFYTON_PLAY_PICTURES")) {
            std::filesystem::create_directories(folder);
            shot.save(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    std::vector<std::string> log;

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
                if (touch.phase != engine::TouchPhase::Ended) return true;
                std::exchange(card_, nullptr)->removeSelf();
                std::exchange(label_, nullptr)->removeSelf();
                onTap();
                return true;
            })
            .detach();
    }

    support::LoopbackServer server_{[](httplib::Server& routes) {
        routes.Get("/ads.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kDocument, "application/json");
        });
    }};
    std::shared_ptr<qz::test::ScriptedAdPlugin> plugin_ =
        std::make_shared<qz::test::ScriptedAdPlugin>("applovin", log);
    std::shared_ptr<engine::Rect> card_;
    std::shared_ptr<engine::Text> label_;
};

TEST_F(PluginAdsTest, ShowsAnInterstitialAfterTheShopAndPaysForAWatchedVideo) {
    park();
    int interstitials = 0;
    const auto closed =
        context().bus.registerListener(qz::kQZInterstitialClosedEvent, [&] { ++interstitials; });
    game().navigator.showShop();
    settle();
    driver().tap(kShopCloseButton);
    settle();
    picture("plugin-interstitial");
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
    EXPECT_EQ(answers, std::vector{true});
    EXPECT_THAT(driver().state().errors, testing::IsEmpty());
}

}  // namespace
}  // namespace taffyton::test
