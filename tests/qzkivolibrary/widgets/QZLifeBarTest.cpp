/*
 * Exercises a life bar that spreads its value over a row of fill images, which by default slide
 * from -200 (empty) to 0 (full). Tests set a value, move the fixture's clock with advance() or
 * step(), then read positions, scales or label text, and look in the log to learn whether the
 * completion callback has come. Time passes just through those clock calls, so an expected
 * position is elapsed time multiplied by speed. takeLog() also empties the log, so a check covers
 * what happened since the one before it. The last test looks at drawn pixels for two screen sizes.
 */
#include "qzkivolibrary/widgets/QZLifeBar.hpp"

#include "engine/display/Shapes.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

class QZLifeBarTest : public TouchFixture {
protected:
    /// Three segments of 200 by 20 worth 100 each, moving at 1 unit a ms.
    QZLifeBar& bar(LifeBarParams params = {}) {
        // Fills in just what the caller left out, so a bar without images or with a barValue of 0
        // can't be had from here; the check for missing images calls the constructor itself. The
        // stage keeps the bar alive, so the returned reference is good as long as the bar stays on
        // it.
        if (params.fillImages.empty()) params.fillImages = std::vector<ImageSource>(3, file(200, 20));
        if (params.barValue == 0) params.barValue = 100;
        return *display().stage().insert(std::make_shared<QZLifeBar>(ui(), std::move(params)));
    }
    static ImageStyle file(double width, double height) {
        return {.name = "dot.png", .width = width, .height = height};
    }

    static std::vector<double> xs(const QZLifeBar& bar) {
        std::vector<double> positions;
        // Rounding removes the small fractions that frame times leave, so whole lists of positions
        // can be compared exactly.
        for (const auto& image : bar.fillImages()) positions.push_back(std::round(image->x()));
        return positions;
    }
};

TEST_F(QZLifeBarTest, ARisingValueFillsTheSegmentsOneAfterAnother) {
    auto& life = bar();
    EXPECT_EQ(xs(life), (std::vector<double>{-200, -200, -200}));
    // 250 is two full segments and half of the third: 200 + 200 + 100 = 500 units, hence 500 ms. A
    // segment starts when the one before it is full.
    life.setValue(250, true, note("done"));
    advance(100);
    EXPECT_EQ(xs(life), (std::vector<double>{-100, -200, -200}));
    advance(200);
    EXPECT_EQ(xs(life), (std::vector<double>{0, -100, -200}));
    advance(150);
    // After 450 ms the third segment has had 50 ms, which puts it at -200 + 50 = -150. The margin
    // is a little more than one frame's travel.
    EXPECT_NEAR(life.fillImages()[2]->x(), -150, 20);
    EXPECT_TRUE(takeLog().empty());
    advance(70);
    EXPECT_EQ(xs(life), (std::vector<double>{0, 0, -100}));
    EXPECT_EQ(takeLog(), Log{"done"});
}

TEST_F(QZLifeBarTest, AFallingValueEmptiesFromTheTopDown) {
    auto& life = bar({.initialValue = 250});
    EXPECT_EQ(xs(life), (std::vector<double>{0, 0, -100}));
    // The third segment first gives up its 100 units, then the second goes from 0 to -120, because
    // 40 of its 100 stay filled (-200 + 80). That makes 220 ms, within the 250 advanced below.
    life.setValue(140, true, note("done"));
    advance(100);
    EXPECT_EQ(life.fillImages()[2]->x(), -200);
    EXPECT_NEAR(life.fillImages()[1]->x(), 0, 20);
    advance(150);
    EXPECT_EQ(xs(life), (std::vector<double>{0, -120, -200}));
    EXPECT_EQ(takeLog(), Log{"done"});

    life.setValue(40);
    EXPECT_EQ(xs(life), (std::vector<double>{-120, -200, -200}));
    // Three segments hold 300. The images stop at full while value() keeps the 400 as given; the
    // -5 further down shows the same at the empty end.
    life.setValue(400);
    EXPECT_EQ(xs(life), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(life.value(), 400);
    // 300 still means three full segments, so no image has to travel and the callback arrives
    // within 20 ms.
    life.setValue(300, true, note("falling"));  // below the stored 400, however full it looks
    advance(20);
    EXPECT_EQ(takeLog(), Log{"falling"});
    life.setValue(-5);
    EXPECT_EQ(xs(life), (std::vector<double>{-200, -200, -200}));
    EXPECT_EQ(life.value(), -5);
}

TEST_F(QZLifeBarTest, TheOrientationAndTheSpeedSetWhereAndHowFastASegmentTravels) {
    auto& reversed = bar({.orientation = {-1, 0}});
    // The start lies one image width against the orientation: -1 times 200, negated, gives 200.
    EXPECT_EQ(reversed.initialPosition(), (engine::Vec2{200, 0}));
    EXPECT_EQ(reversed.finalPosition(), (engine::Vec2{0, 0}));
    reversed.removeSelf();

    // A speed of 0 still animates and still reports its end, here between 150 and 220 ms after the
    // call.
    auto& still = bar({.speed = 0});
    still.setValue(50, true, note("done"));
    advance(150);
    EXPECT_TRUE(takeLog().empty());
    advance(70);
    EXPECT_EQ(takeLog(), Log{"done"});
    still.removeSelf();

    auto& scaled =
        bar({.fillScale = {1, 0.5}, .fillAnchor = {0, 0.5}, .animation = LifeBarAnimationKind::ScaleFill});
    // An empty fill keeps a tiny width scale instead of 0, and its height scale stays at the 0.5
    // of fillScale. Half of the segment's 100 then gives a width scale of 0.5.
    EXPECT_EQ(scaled.fillImages()[0]->scale(), (engine::Vec2{0.00001, 0.5}));
    EXPECT_EQ(scaled.fillImages()[0]->anchor(), (engine::Vec2{0, 0.5}));
    scaled.setValue(50);
    EXPECT_EQ(scaled.fillImages()[0]->scale(), (engine::Vec2{0.5, 0.5}));
    // The constructor throws before insert() is called, so the rejected bar is never put on the
    // stage.
    EXPECT_THAT([&] { (void)bar({.speed = 0, .animation = LifeBarAnimationKind::ScaleMask}); },
                throwsMessage("QZLifeBar : kLifeBarAnimationScaleMask needs a speed above 0"));
    EXPECT_THAT([&] { (void)QZLifeBar(ui(), {}); },
                throwsMessage("QZLifeBar : a bar needs at least one fill image"));
}

TEST_F(QZLifeBarTest, PausingFreezesTheSequenceAndStoppingEndsIt) {
    auto& life = bar();
    life.setValue(250, true, note("done"));
    advance(100);
    life.pause();
    // Paused time doesn't count: after resume(), 200 ms more give the same picture as 300 ms
    // without a break.
    advance(1000);
    EXPECT_EQ(xs(life), (std::vector<double>{-100, -200, -200}));
    life.resume();
    advance(200);
    EXPECT_EQ(xs(life), (std::vector<double>{0, -100, -200}));
    // stop() leaves the images where they are and drops the completion callback, so "done" is
    // never logged.
    life.stop();
    advance(1000);
    EXPECT_EQ(xs(life), (std::vector<double>{0, -100, -200}));
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(QZLifeBarTest, ALabeledBarCountsToItsValueOverItsTotal) {
    auto& labeled = *display().stage().insert(std::make_shared<QZLabeledLifeBar>(
        ui(), LabeledLifeBarParams{.bar = {.fillImages = {file(200, 20)}, .barValue = 80, .x = 240, .y = 100},
                                   .totalValue = 80,
                                   .labelStyle = textStyle}));
    EXPECT_EQ(labeled.label().text(), "0/80");
    EXPECT_EQ(labeled.bar().fillImages()[0]->x(), -200);
    // 40 of 80 is 100 units of the fill, which moves at 1 a ms; the label counts in 100 / 1.5 ms.
    labeled.setValue(40, true);
    // At 60 frames a second the label needs 4 frames and the fill 6. Three frames catch the label
    // between its two ends, five find it finished with the fill still moving, and seven find both
    // at rest.
    step(3);
    EXPECT_NE(labeled.label().text(), "0/80");
    EXPECT_NE(labeled.label().text(), "40/80");
    step(2);
    EXPECT_EQ(labeled.label().text(), "40/80");
    EXPECT_NE(labeled.bar().fillImages()[0]->x(), -100);
    step(2);
    EXPECT_EQ(labeled.bar().fillImages()[0]->x(), -100);
    labeled.setValue(70);
    EXPECT_EQ(labeled.label().text(), "70/80");

    // A total whose format holds a percent sign stays as it is written.
    const QZLabeledLifeBar percent(ui(), {.bar = {.fillImages = {file(200, 20)}, .initialValue = 12},
                                          .totalValue = 80,
                                          .labelStyle = textStyle,
                                          .totalLabelFormat = "%d%%"});
    // "%d%%" has already become "80%" here; formatting the joined text a second time would trip
    // over the lone percent sign.
    EXPECT_EQ(percent.label().text(), "12/80%");
}

TEST_F(QZLifeBarTest, PictureOfALifeBar) {
    for (const engine::PixelSize size : {engine::PixelSize{960, 640}, engine::PixelSize{1136, 640}}) {
        // The size is set before the pass touches the display, and restart() at the end of the
        // pass clears the way for the next size.
        screenPixels = size;
        const auto candy = [this](engine::Color color) -> ImageSource {
            // A source can also be a function that makes the node, so the bar gets a plain
            // rectangle whose exact colour can be looked up in the picture.
            return [this, color]() -> engine::NodePtr {
                auto shape = std::make_shared<engine::Rect>(display(), engine::Size{200, 20});
                shape->setFillColor(color);
                return shape;
            };
        };
        auto& life = bar({.backgroundImage = candy({0.3, 0.2, 0.35, 1}),
                          .fillImages = {candy({1, 0.4, 0.55, 1}), candy({1, 0.75, 0.3, 1})},
                          .initialValue = 160,
                          .x = core().screen.centerX,
                          .y = 100});
        display().stage().insert(std::make_shared<QZLabeledLifeBar>(
            ui(), LabeledLifeBarParams{.bar = {.backgroundImage = candy({0.3, 0.2, 0.35, 1}),
                                               .fillImages = {candy({0.45, 0.8, 0.6, 1})},
                                               .initialValue = 45,
                                               .barValue = 80,
                                               .x = core().screen.centerX,
                                               .y = 200},
                                       .totalValue = 80,
                                       .labelStyle = textStyle}));
        const auto shown = picture(display(), fmt::format("life-bar-{}x{}", size.width, size.height));
        // Pixels per content unit, which is 2 for both sizes because both are 640 high.
        const double scale = size.height / 320.0;
        const double centre = life.x();
        // 160 in two images of 100: the second fills 60 over the full first one.
        EXPECT_TRUE(showsColor(shown, {centre - 60, 100}, scale, {1, 0.75, 0.3, 1}));
        // The bar reaches from centre - 100 to centre + 100, and 60 of 100 covers 120 of that, up
        // to centre + 20. At centre + 60 the first image therefore shows.
        EXPECT_TRUE(showsColor(shown, {centre + 60, 100}, scale, {1, 0.4, 0.55, 1}));
        // 45 of 80.
        EXPECT_TRUE(showsColor(shown, {centre - 80, 200}, scale, {0.45, 0.8, 0.6, 1}));
        // 45 / 80 of 200 is 112.5 units, so the fill ends at centre + 12.5 and the background
        // shows here.
        EXPECT_TRUE(showsColor(shown, {centre + 60, 200}, scale, {0.3, 0.2, 0.35, 1}));
        restart();
    }
}

}  // namespace
}  // namespace qz::test
