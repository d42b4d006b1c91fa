/*
 * Draws each box style over black, once opaque and once at half alpha, and compares the two
 * pictures pixel by pixel.
 */
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"

namespace taffyton::test {
namespace {

class Boxes : public GameFixture {
protected:
    // Written before the game starts, so that its first start already finds the file.
    Boxes() { documents.write("currenttutorial.json", "{}"); }
    void SetUp() override { driver().wait(6000); }
};

// A box that fades shows each pixel of the opaque box once at that alpha. Pieces that overlap, or a middle
// that reaches under them, come out brighter than the rest along their seams.
TEST_F(Boxes, AFadedBoxIsTheOpaqueBoxSeenOnceAtEveryScale) {
    engine::Display& display = driver().engine().display;
    const auto& styles = baseStyles();
    const struct {
        const char* name;
        const qz::BoxStyle& style;
    } kBoxes[] = {{"candy", styles.candyBox}, {"glazed", styles.glazedBox}, {"white", styles.white}};
    const engine::Box& window = display.screen().window;

    for (const auto& [name, style] : kBoxes) {
        for (const double scale : {1.0, 0.73, 1.37}) {
            SCOPED_TRACE(fmt::format("{} at {}", name, scale));
            const auto scene = display.create<engine::Group>();
            // Black adds nothing to a pixel, so a box at half alpha must show exactly half of its
            // opaque colour. The box is inserted afterwards and lies above.
            scene->add<engine::Rect>(window)->setFillColor({0, 0, 0, 1});
            const auto box = scene->insert(
                context().style.newBox({.style = style, .x = 0, .y = 0, .width = 251.3, .height = 171.7}));
            // The broken offset, like the broken width and height, puts the edges of the pieces
            // between pixels, where seams would show.
            box->setPosition(window.center() + engine::Vec2{0.37, 0.21});
            box->setScale(scale);
            const engine::Bitmap opaque = driver().screenshot();
            constexpr double kAlpha = 0.5;
            box->setAlpha(kAlpha);
            const engine::Bitmap faded = driver().screenshot();
            // The scene has to go before the next scale is drawn, or two boxes would be in one
            // picture.
            scene->removeSelf();

            int seams = 0;
            int drawn = 0;
            for (int y = 0; y < opaque.height(); ++y) {
                for (int x = 0; x < opaque.width(); ++x) {
                    const engine::Pixel whole = opaque.at(x, y);
                    const engine::Pixel part = faded.at(x, y);
                    // The tolerance takes in rounding. A channel of 200 should fade to 100; where
                    // two pieces overlap it would come to 150, far outside.
                    const auto off = [](int full, int half) { return std::abs(full * kAlpha - half) > 2.5; };
                    // Counted so that an empty picture, which has no seams either, cannot pass.
                    if (whole.r + whole.g + whole.b > 0) ++drawn;
                    if (off(whole.r, part.r) || off(whole.g, part.g) || off(whole.b, part.b)) ++seams;
                }
            }
            EXPECT_GT(drawn, 10000);
            EXPECT_EQ(seams, 0);
        }
    }
}

}  // namespace
}  // namespace taffyton::test
