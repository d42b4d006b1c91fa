/*
 * Checks the tutorial's spotlight both by the values it reports and by the brightness of
 * screenshots, where the hole must stay as bright as before and the rest must turn dark. One test
 * takes a single spotlight through three moves, and each move starts from where the last one
 * ended.
 */
#include <gmock/gmock.h>

#include "engine/Engine.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/tutorial/Spotlight.hpp"

namespace taffyton {
namespace {

struct SpotlightTest : test::ParkFixture {
    std::shared_ptr<Spotlight> makeSpotlight() {
        park();
        const qz::ScreenDimensions& screen = context().screen;
        return driver().engine().display.create<Spotlight>(
            context(), engine::Size{screen.screenWidth + 2, screen.screenHeight + 2});
    }

    /// The brightness of the screen at a point in content units, from 0 to 255.
    static int brightnessAt(const engine::Bitmap& picture, engine::Vec2 point) {
        // A screenshot has two pixels to a unit, so the point (100, 250) is read at pixel (200,
        // 500).
        const engine::Pixel pixel = picture.at(static_cast<int>(point.x * 2), static_cast<int>(point.y * 2));
        return (pixel.r + pixel.g + pixel.b) / 3;
    }
};

TEST_F(SpotlightTest, DimsAllButTheHoleWhereverTheMoveTakesIt) {
    const auto spotlight = makeSpotlight();
    EXPECT_EQ(spotlight->alpha(), 0);
    EXPECT_EQ(spotlight->holeCenter(), (engine::Vec2{240, 160}));
    EXPECT_EQ(spotlight->holeSize(), (engine::Size{300, 300}));
    const engine::Bitmap before = driver().screenshot();

    bool completed = false;
    spotlight->moveTo({.x = 100, .y = 200, .diameterX = 80, .diameterY = 60, .alpha = 1},
                      {.time = 0, .onComplete = [&] { completed = true; }});
    // Even a move that takes no time reports its end on a later frame, so callers may not count on
    // it within the call.
    EXPECT_FALSE(completed) << "not within the call";
    driver().wait(20);
    EXPECT_TRUE(completed);
    EXPECT_EQ(spotlight->holeCenter(), (engine::Vec2{100, 200}));
    const engine::Bitmap after = driver().screenshot();
    EXPECT_NEAR(brightnessAt(after, {100, 200}), brightnessAt(before, {100, 200}), 8);
    for (const engine::Vec2 outside : {engine::Vec2{100, 250}, {300, 100}, {2, 2}, {478, 318}}) {
        EXPECT_LT(brightnessAt(after, outside), 40) << outside.x << ", " << outside.y;
    }

    // Centre and size move together, and end in place whatever the easing.
    spotlight->moveTo({.x = 300, .diameterX = 120}, {.time = 300, .transition = engine::easing::inOutBack});
    driver().wait(400);
    EXPECT_EQ(spotlight->holeCenter(), (engine::Vec2{300, 200}));
    EXPECT_EQ(spotlight->holeSize(), (engine::Size{120, 60}));
    const engine::Bitmap moved = driver().screenshot();
    EXPECT_NEAR(brightnessAt(moved, {300, 200}), brightnessAt(before, {300, 200}), 8);
    EXPECT_LT(brightnessAt(moved, {100, 200}), 40);

    // A fade alone leaves the hole where it is.
    spotlight->moveTo({.alpha = 0.5}, {.time = 100});
    driver().wait(200);
    EXPECT_EQ(spotlight->holeCenter(), (engine::Vec2{300, 200}));
    // This point lies outside the hole now, so half the alpha must leave it between the dark of a
    // full dimming and its first brightness.
    const int dimmed = brightnessAt(driver().screenshot(), {100, 200});
    EXPECT_GT(dimmed, 40);
    EXPECT_LT(dimmed, brightnessAt(before, {100, 200}));
}

}  // namespace
}  // namespace taffyton
