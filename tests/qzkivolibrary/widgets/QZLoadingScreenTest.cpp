/*
 * Follows a scene from being loaded behind a progress bar to being entered, and checks which
 * launch image lies under that bar. On a phone, gotoSceneWithLoading() loads the scene, shows the
 * bar and enters the scene when the bar is full; elsewhere it enters the scene at once. The scene
 * logs its creation and entry, so the order and moment of both can be read from the fixture's log.
 * Helpers find the parts of the screen by their place among the children, which ties them to the
 * order in which the loading screen adds them.
 */
#include "qzkivolibrary/widgets/QZLoadingScreen.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

// Records when it is created and entered. The log is held by reference and belongs to the fixture,
// so it has to outlive the scene.
class EnteredScene final : public Scene {
public:
    explicit EnteredScene(TouchFixture::Log& log) : log_(log) {}

private:
    void onCreate(const SceneEvent& /*event*/) override { log_.emplace_back("create"); }
    void onEnter(const SceneEvent& event) override {
        // Null when the scene was entered without an int, which gives a plain "enter".
        const auto* level = event.paramsAs<int>();
        log_.push_back(level != nullptr ? "enter " + std::to_string(*level) : "enter");
    }

    TouchFixture::Log& log_;
};

class QZLoadingScreenTest : public TouchFixture {
protected:
    // Called first in the phone tests, before anything asks for the platform.
    void onPhone() { device.platformName = "Android"; }

    QZLoadingScreen& loading() {
        // Runs again on each call, also through bar(), tip() and launchImage(). The tests
        // therefore rely on a repeated definition leaving an already loaded "game" scene in place.
        library().scenes.defineScene("game", [this] { return std::make_shared<EnteredScene>(log); });
        return library().loadingScreen;
    }

    /// The launch image, the bar's group, and in it the frame, the track, the fill and the tip.
    engine::Group& bar() { return *loading().loadingGroup()->children().back()->asGroup(); }
    engine::Node& fill() { return *bar().children()[2]; }
    [[nodiscard]] std::string tip() { return bar().children()[3]->asText()->text(); }
    engine::Image* launchImage() {
        // With no launch image the first child is the bar's group, and the cast gives null. The
        // loading group itself must exist.
        return dynamic_cast<engine::Image*>(loading().loadingGroup()->children().front().get());
    }
};

TEST_F(QZLoadingScreenTest, APhoneShowsTheBarUntilItIsFullAndThenEntersThePreloadedScene) {
    onPhone();
    loading().gotoSceneWithLoading("game", {.loadTime = 2000}, {.params = 3});
    ASSERT_NE(library().scenes.getScene("game"), nullptr);
    // Loaded but without a view: "create" isn't logged until the scene is entered.
    EXPECT_EQ(library().scenes.getScene("game")->view(), nullptr);
    ASSERT_NE(launchImage(), nullptr);
    EXPECT_EQ(launchImage()->rotation(), -90);
    EXPECT_EQ(launchImage()->position(), core().screen.center());
    EXPECT_EQ(bar().children()[0]->position(), (engine::Vec2{240, 260}));
    EXPECT_EQ(tip(), "Loading...");
    EXPECT_EQ(dynamic_cast<const engine::Text&>(*bar().children()[3]).fontSize(), 11);
    EXPECT_EQ(fill().width(), 10);
    // The fill's position is its middle, so x has to grow together with the width for the fill to
    // seem to extend to the right.
    EXPECT_EQ(fill().x(), 142);

    advance(250);
    EXPECT_DOUBLE_EQ(bar().alpha(), 1);
    advance(750);
    // Half of the 2000 ms has passed, and half-way from 10 to 200 is 105.
    EXPECT_NEAR(fill().width(), 105, 2);
    EXPECT_NEAR(fill().x(), 191, 1);
    // The fill is the grey of the frame, over the white track: grey where it has reached, white beyond.
    const auto shown = picture(display(), "loading-960x640");
    // Pixels are two to a unit, so these are x = 150 and x = 320. The fill reaches from about 138
    // to 244 and covers the first point but not the second.
    EXPECT_EQ(shown.at(300, 520).r, 219);
    EXPECT_EQ(shown.at(640, 520).r, 255);
    EXPECT_TRUE(takeLog().empty());
    // The extra 20 ms carry the clock just past the full 2000.
    advance(1000 + 20);
    EXPECT_EQ(takeLog(), (Log{"create", "enter 3"}));
    EXPECT_EQ(library().scenes.currentSceneName(), "game");
    EXPECT_EQ(loading().loadingGroup(), nullptr);
    EXPECT_EQ(display().stage().numChildren(), 1U);
}

TEST_F(QZLoadingScreenTest, HidingTheScreenBeforeTheBarIsFullKeepsTheSceneLoadedButNotEntered) {
    onPhone();
    loading().gotoSceneWithLoading("game", {.barX = 100, .barY = 50});
    EXPECT_EQ(bar().children()[0]->position(), (engine::Vec2{100, 50}));
    // Without a loadTime the bar isn't full after 4000 ms. The 2000 ms after hiding go past the
    // moment when it would have been, which shows that hiding cancels the entry.
    advance(4000);
    loading().hideLoadingScreen();
    // Hiding a screen that is already hidden does nothing.
    loading().hideLoadingScreen();
    advance(2000);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_NE(library().scenes.getScene("game"), nullptr);
    EXPECT_EQ(library().scenes.currentSceneName(), std::nullopt);

    // The scene is forgotten only once it has been entered, so this bar would enter it too.
    loading().showLoadingScreen({.loadTime = 100});
    advance(200);
    EXPECT_EQ(takeLog(), (Log{"create", "enter"}));
    // The scene has been entered by now, so this bar has nothing left to enter; it fills to 200
    // and stays up.
    loading().showLoadingScreen({.loadTime = 100});
    advance(200);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_NEAR(fill().width(), 200, 1e-9);
}

TEST_F(QZLoadingScreenTest, WithoutAPhoneTheSceneIsEnteredAtOnceAndTheScreenShowsOnlyWhenAsked) {
    loading().gotoSceneWithLoading("game", {}, {.params = 1});
    // No time has been advanced: the entry happens inside the call.
    EXPECT_EQ(takeLog(), (Log{"create", "enter 1"}));
    EXPECT_EQ(loading().loadingGroup(), nullptr);

    loading().showLoadingScreen();
    ASSERT_NE(launchImage(), nullptr);
    EXPECT_EQ(launchImage()->rotation(), 0);
    EXPECT_EQ(launchImage()->contentWidth(), 480);
    EXPECT_EQ(launchImage()->contentHeight(), 360);
    // Long enough for the default time. With no scene waiting, a full bar doesn't take the screen
    // down.
    advance(5100);
    EXPECT_NE(loading().loadingGroup(), nullptr);
    EXPECT_NEAR(fill().width(), 200, 1e-9);
}

TEST_F(QZLoadingScreenTest, AWidePhoneScreenTakesTheTallImageTurned) {
    onPhone();
    screenPixels = {1136, 640};
    loading().showLoadingScreen();
    ASSERT_NE(launchImage(), nullptr);
    EXPECT_EQ(launchImage()->rotation(), -90);
    // Turned, it lies across the screen.
    EXPECT_EQ(launchImage()->contentWidth(), 568);
    EXPECT_EQ(launchImage()->contentHeight(), 320);
    advance(2500);
    picture(display(), "loading-1136x640");
}

TEST_F(QZLoadingScreenTest, APhoneScreen480WideTakesTheCommonImageTurned) {
    onPhone();
    screenPixels = {960, 640};
    loading().showLoadingScreen();
    ASSERT_NE(launchImage(), nullptr);
    EXPECT_EQ(launchImage()->rotation(), -90);
    EXPECT_EQ(launchImage()->contentWidth(), 480);
    EXPECT_EQ(launchImage()->contentHeight(), 320);
}

TEST_F(QZLoadingScreenTest, WithoutLaunchImagesTheBarShowsOverNothing) {
    onPhone();
    for (const char* file : {"Default.png", "Default~iphone.png", "Default-568h@2x.png"})
        writeResource(file, "");
    loading().showLoadingScreen();
    // The bar's group is now first and last child at once. tip() still finds it because bar()
    // counts from the back.
    ASSERT_EQ(loading().loadingGroup()->numChildren(), 1U);
    EXPECT_EQ(tip(), "Loading...");
}

}  // namespace
}  // namespace qz::test
