#include <gmock/gmock.h>

#include "engine/Engine.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/tutorial/Spotlight.hpp"

namespace taffyton {
namespace {

struct SpotlightTest : test::GameFixture {
    SpotlightTest() { documents.write("currenttutorial.json", "{}"); }

    std::shared_ptr<Spotlight> makeSpotlight() {
        const qz::ScreenDimensions& screen = context().screen;
        return driver().engine().display.create<Spotlight>(
            context(), engine::Size{screen.screenWidth + 2, screen.screenHeight + 2});
    }

    /// The brightness of the screen at a point in content units, 0 to 255.
    int brightnessAt(const engine::Bitmap& picture, engine::Vec2 point) {
        const double perUnit = picture.width() / (state().screen.right - state().screen.left);
        const engine::Pixel pixel = picture.at(static_cast<int>((point.x - state().screen.left) * perUnit),
                                               static_cast<int>((point.y - state().screen.top) * perUnit));
        return (pixel.r + pixel.g + pixel.b) / 3;
    }

    playtest::State state() { return driver().state(); }
};

TEST_F(SpotlightTest, DimsAllButTheHole) {
    driver().wait(6000);
    const auto spotlight = makeSpotlight();
    const engine::Bitmap before = driver().screenshot();
    bool completed = false;
    spotlight->moveTo({.x = 100, .y = 200, .diameterX = 80, .diameterY = 60, .alpha = 1},
                      {.time = 0, .onComplete = [&] { completed = true; }});
    EXPECT_FALSE(completed);
    driver().wait(20);
    EXPECT_TRUE(completed);
    EXPECT_EQ(spotlight->holeCenter(), (engine::Vec2{100, 200}));
    const engine::Bitmap after = driver().screenshot();
    for (const engine::Vec2 point : {engine::Vec2{100, 200}, {300, 100}, {20, 20}}) {
        std::cerr << point.x << "," << point.y << ": " << brightnessAt(before, point) << " -> "
                  << brightnessAt(after, point) << "\n";
    }
    EXPECT_NEAR(brightnessAt(after, {100, 200}), brightnessAt(before, {100, 200}), 8);
    EXPECT_LT(brightnessAt(after, {300, 100}), brightnessAt(before, {300, 100}) / 2);
    spotlight->moveTo({.diameterX = 0.001, .diameterY = 0.001, .alpha = 0.5}, {.time = 0});
    driver().wait(20);
    const engine::Bitmap closed = driver().screenshot();
    for (const engine::Vec2 point : {engine::Vec2{100, 200}, {300, 100}, {20, 20}}) {
        std::cerr << point.x << "," << point.y << ": " << brightnessAt(before, point) << " -> "
                  << brightnessAt(closed, point) << "\n";
    }
}

}  // namespace
}  // namespace taffyton
