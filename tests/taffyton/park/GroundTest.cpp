/*
 * Checks the park's ground by screenshot, on a screen of 568 by 320. One test looks for bare
 * pixels in the four corners of the largest park; the other draws each scenery picture as a full
 * rectangle and as a Landscape and compares the two.
 */
#include <algorithm>
#include <cstdlib>
#include <span>

#include "support/ParkFixture.hpp"
#include "taffyton/park/Landscape.hpp"

namespace taffyton::test {
namespace {

struct GroundTest : ParkFixture {
    GroundTest() { options.size = {568, 320}; }
};

TEST_F(GroundTest, FillsEveryCornerOfTheLargestPark) {
    // Set before park() is first called, so the park is built at its largest size.
    game().library.credits.setCredits(kCentralBuildingLevel, kMaxCastleLevel);
    for (const engine::Vec2 corner : {engine::Vec2{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
        // The target lies far outside the park, so the camera stops at its limit in that corner. A
        // time of 0 jumps there before the screenshot.
        park().scrollableGrid().controller().transitionContentTo(corner * 5000, {.time = 0});
        const engine::Bitmap picture = driver().screenshot();
        const std::span pixels(picture.data(), static_cast<std::size_t>(picture.width() * picture.height()));
        EXPECT_EQ(std::ranges::count(pixels, engine::Pixel{0, 0, 0, 255}), 0) << corner.x << ", " << corner.y;
    }
}

TEST_F(GroundTest, TheSceneryLosesNothingByLeavingOutTheWedge) {
    for (const Layer layer : {Layer::TexturedBackgroundTop, Layer::TexturedBackgroundBottom}) {
        const engine::Node& page = *park().scrollableGrid().model().layer(layer).children().at(0);
        auto& landscape = dynamic_cast<Landscape&>(*page.asGroup()->children().at(0));
        const auto scene = driver().engine().display.create<engine::Group>();
        scene->setPosition({284, 160});
        scene->setScale(0.45);
        // Scaled by 0.45 this is 900 units a side, more than the screen, and hides the park
        // behind.
        scene->add<engine::Rect>(engine::Size{2000, 2000});
        const auto whole = scene->add<engine::Rect>(landscape.size());
        whole->setFill(landscape.fill());
        const engine::Bitmap expected = driver().screenshot();

        whole->removeSelf();
        scene->insert(landscape);
        // Clears the position it had on its page, so it lies where the rectangle lay.
        landscape.setPosition({});
        const engine::Bitmap drawn = driver().screenshot();
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Compares the blue channel alone and allows a difference of up to 16 steps.
                if (std::abs(drawn.at(x, y).b - expected.at(x, y).b) > 16) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace taffyton::test
