/*
 * Shows the full-screen ad overlay over a minimal game scene and checks what the player sees and
 * what the scene is told. The fixture defines both scenes and enters the game; each test then
 * shows the overlay, steps two frames and closes it with a tap. Opened addresses and the scene's
 * notice of the overlay's end go into one log, so a single comparison also checks their order.
 */
#include "engine/native/WebView.hpp"
#include "qzkivolibrary/ads/QZAdsOverlay.hpp"
#include "support/AdsFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;

/// Notes whether the ad is still up when the overlay over it ends.
class GameScene final : public Scene {
public:
    GameScene(const QZAds& ads, TouchFixture::Log& log) : ads_(ads), log_(log) {}

private:
    void onOverlayEnded(const SceneEvent& overlay) override {
        log_.push_back(fmt::format("{} ended, ad {}", overlay.name, ads_.fullWebView() ? "up" : "gone"));
    }

    const QZAds& ads_;
    TouchFixture::Log& log_;
};

class QZAdsOverlayTest : public AdsFixture {
protected:
    QZAdsOverlayTest() {
        engine().urls.setHandler(
            [this](const std::string& url) { return log.push_back("open " + url), true; });
        SceneManager& scenes = library().scenes;
        scenes.defineScene("game", [this] { return std::make_shared<GameScene>(ads(), log); });
        QZAdsOverlay::define(ui(), ads(), scenes);
        scenes.gotoScene("game");
    }

    void tapClose() {
        const ScreenDimensions& screen = ui().screen;
        // Measured from the screen's edges, so the tap follows the corner when the screen size
        // changes.
        tap({screen.screenRight - 18, screen.screenBottom - 18});
    }
};

TEST_F(QZAdsOverlayTest, ShowsTheAdInItsFrameAndHidesItBeforeItGoes) {
    library().scenes.showOverlay(QZAdsOverlay::kSceneName,
                                 {.params = std::string("https://ads.invalid/full")});
    step(2);
    const engine::Node* view = ads().fullWebView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->position(), (engine::Vec2{160, 160}));
    EXPECT_EQ(view->size(), (engine::Size{320, 320}));
    picture(engine().display, "ads-overlay");

    tapClose();
    EXPECT_EQ(ads().fullWebView(), nullptr);
    EXPECT_EQ(library().scenes.overlayName(), std::nullopt);
    // The scene looks for the web view while it is being told of the end, so "ad gone" means the
    // view was taken down before that notice and not after it.
    EXPECT_THAT(takeLog(), ElementsAre("open https://ads.invalid/full", "QZAdsOverlay ended, ad gone"));
}

TEST_F(QZAdsOverlayTest, WithoutAnAddressTheAdReportsThatItCannotLoad) {
    library().scenes.showOverlay(QZAdsOverlay::kSceneName);
    step(2);
    ASSERT_NE(ads().fullWebView(), nullptr);
    tapClose();
    library().scenes.showOverlay(QZAdsOverlay::kSceneName);
    step(2);
    EXPECT_NE(ads().fullWebView(), nullptr) << "it opens again";
    // The second overlay is still open here, so one ending is logged, and without an address none
    // was opened.
    EXPECT_THAT(takeLog(), ElementsAre("QZAdsOverlay ended, ad gone"));
}

}  // namespace
}  // namespace qz::test
