/*
 * Checks the three bar widgets by where their images stand, which callbacks or events arrive and,
 * in one test, which colours are drawn. The helpers put a bar on the stage and hand back a
 * reference; the tests then set values and move time on with advance, so animations run without
 * real waiting. Loading bars report through the callback given to setValue, power bars through
 * application events that the fixture writes to its log. The level indicator has no animation here
 * and is read directly from its markers.
 */
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/widgets/QZLevelIndicator.hpp"
#include "qzkivolibrary/widgets/QZLoadingBar.hpp"
#include "qzkivolibrary/widgets/QZPowerBar.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

// Adds image sources and bar builders to the touch fixture. The bars belong to the stage, so a
// returned reference must not be used after removeSelf.
class BarsTest : public TouchFixture {
protected:
    /// A rounded bar of that size and colour, as a caller would draw its art.
    ImageSource candy(engine::Size size, engine::Color color) {
        // The shape is built when the widget calls this, not here. Size and colour are copied into
        // the function, but it also holds the fixture, which therefore has to outlive it.
        return [this, size, color]() -> engine::NodePtr {
            auto shape =
                std::make_shared<engine::RoundedRect>(display(), size, std::min(size.width, size.height) / 2);
            shape->setFillColor(color);
            return shape;
        };
    }
    /// The 10 by 10 file stretched to that size.
    static ImageStyle file(double width, double height) {
        return {.name = "dot.png", .width = width, .height = height};
    }

    QZLoadingBar& loadingBar(LoadingBarParams params) {
        return *display().stage().insert(std::make_shared<QZLoadingBar>(ui(), std::move(params)));
    }
    QZPowerBar& powerBar(PowerBarParams params) {
        auto& bar = *display().stage().insert(std::make_shared<QZPowerBar>(ui(), std::move(params)));
        bar.setPosition({240, 160});
        // Listening starts after the bar is built, so nothing sent during construction is logged.
        // Assigning the handle drops the listener of an earlier bar; without that, a test that
        // builds several bars would log each event more than once.
        events_ = engine().runtime.listen(kPowerBarEvent, [this](const PowerBarEvent& event) {
            // Indexed by the value of the phase, so the names must stay in the order of
            // PowerBarPhase.
            static constexpr std::array kPhases{"start", "pause", "resume", "stop"};
            log.push_back(
                fmt::format("{} {:g}", kPhases.at(static_cast<std::size_t>(event.phase)), event.value));
        });
        return bar;
    }

    engine::Handle events_;
};

// The loading bar.

TEST_F(BarsTest, EveryFillImageMovesAtItsOwnPaceAndTheBarCompletesOnceAllHaveArrived) {
    // The speed of the bar and that of the image are multiplied. Both pairs come to 1, which moves
    // the image 1 unit per millisecond: 50 of 100 covers 100 of the 200 units in about 100 ms.
    for (const auto& [barSpeed, imageSpeed] : std::vector<std::pair<double, double>>{{1, 1}, {2, 0.5}}) {
        auto& bar =
            loadingBar({.fillImages = {{.image = file(200, 20), .speed = imageSpeed}}, .speed = barSpeed});
        engine::Node& image = *bar.fillImages()[0].image;
        EXPECT_EQ(image.x(), -200);
        bar.setValue(50, true, note("half"));
        advance(50);
        EXPECT_NEAR(image.x(), -150, 4);
        advance(60);
        EXPECT_EQ(image.x(), -100);
        bar.setValue(100, true, note("full"));
        advance(110);
        EXPECT_EQ(image.x(), 0);
        EXPECT_EQ(takeLog(), (Log{"half", "full"}));
        bar.removeSelf();
    }

    // Both images travel 200 units, the first in about 200 ms and the second in 100. At 110 ms the
    // fast one has arrived, but the callback waits for the slow one.
    auto& bar = loadingBar(
        {.fillImages = {{.image = file(200, 20), .speed = 1}, {.image = file(200, 20), .speed = 2}}});
    bar.setValue(100, true, note("both"));
    advance(110);
    EXPECT_EQ(bar.fillImages()[1].image->x(), 0);
    EXPECT_TRUE(takeLog().empty());
    advance(100);
    EXPECT_EQ(takeLog(), Log{"both"});
}

TEST_F(BarsTest, TheFractionRunsFromTheMinimumToTheMaximumAndNeverBelowEmpty) {
    struct Case {
        double minValue, maxValue, value, x;
    };
    // The fraction is (value - min) / (max - min), and x is -200 plus 200 times that. From 100
    // down to 0, a value of 150 gives -0.5, which is raised to 0. There is no upper limit: 150 of
    // 100 gives 1.5 and moves the image on to 100.
    for (const auto& [minValue, maxValue, value, x] : std::vector<Case>{{0, 100, 20, -160},
                                                                        {0, 100, 150, 100},
                                                                        {0, 100, -20, -200},
                                                                        {100, 0, 100, -200},
                                                                        {100, 0, 0, 0},
                                                                        {100, 0, 150, -200},
                                                                        {-50, 50, 0, -100}}) {
        auto& bar = loadingBar({.maxValue = maxValue,
                                .minValue = minValue,
                                .fillImages = {{.image = file(200, 20), .speed = 1}}});
        bar.setValue(value);
        EXPECT_EQ(bar.fillImages()[0].image->x(), x) << minValue << " to " << maxValue << ", " << value;
        bar.removeSelf();
    }
    // With equal ends the range is 0 and can't be divided by. The bar then stays empty whatever
    // the value, and the callback still runs.
    auto& flat = loadingBar(
        {.initialValue = 30, .maxValue = 10, .minValue = 10, .fillImages = {{.image = file(200, 20)}}});
    flat.setValue(70, true, note("done"));
    EXPECT_EQ(flat.value(), 0);
    EXPECT_EQ(flat.fillImages()[0].image->x(), -200);
    EXPECT_EQ(takeLog(), Log{"done"});
}

TEST_F(BarsTest, TheLeftAndTopInsetsLeaveTheEmptyPlaceAndTheOthersTheFullOne) {
    auto& bar = loadingBar({.fillInsetLeft = 5,
                            .fillInsetTop = 3,
                            .fillInsetRight = 7,
                            .fillInsetBottom = 2,
                            .fillImages = {{.image = file(200, 20), .speed = 1},
                                           {.image = file(200, 20), .speed = 1, .fillInsetLeft = 9}},
                            .orientation = {1, 1}});
    // Empty means one image size back plus the inset: -200 - 5 and -20 - 3.
    EXPECT_EQ(bar.fillImages()[0].image->position(), (engine::Vec2{-205, -23}));
    // The image's own left inset of 9 replaces the bar's 5, while the top inset it doesn't set
    // still comes from the bar.
    EXPECT_EQ(bar.fillImages()[1].image->position(), (engine::Vec2{-209, -23}));
    bar.setValue(100);
    // When full, the right and bottom insets are the position itself, 7 and 2.
    EXPECT_EQ(bar.fillImages()[0].image->position(), (engine::Vec2{7, 2}));
}

TEST_F(BarsTest, TheScaleKindGrowsEachImageAlongTheOrientation) {
    // A negative orientation turns the growth round, so the image starts at full scale and shrinks
    // as the value rises. The empty end is 0.001, not 0.
    for (const auto& [orientation, empty, full] :
         std::vector<std::tuple<double, double, double>>{{1, 0.001, 1}, {-1, 1, 0.001}}) {
        auto& bar = loadingBar({.fillImages = {{.image = file(200, 20), .speed = 1}},
                                .orientation = {orientation, 0},
                                .animation = kLoadingBarAnimationScale});
        engine::Node& image = *bar.fillImages()[0].image;
        EXPECT_DOUBLE_EQ(image.xScale(), empty);
        EXPECT_EQ(image.yScale(), 1);
        bar.setValue(100, true, note("grown"));
        advance(100);
        // Halfway through, the scale must have left its start in either direction, hence the
        // absolute difference. This tells an animation from a jump at the end.
        EXPECT_GT(std::abs(image.xScale() - empty), 0.3);
        advance(120);
        EXPECT_DOUBLE_EQ(image.xScale(), full);
        EXPECT_EQ(image.yScale(), 1);
        EXPECT_EQ(takeLog(), Log{"grown"});
        bar.removeSelf();
    }
}

TEST_F(BarsTest, AnUnknownKindAnImageWithoutSpeedAndAFunctionOfTheCallerAllComplete) {
    // A caller's function gets the fraction, 0.4 for a value of 40, and reports its own end
    // through done, which counts towards the bar's callback like the end of a built-in animation.
    const LoadingBarAnimationFunction own = [this](QZLoadingBar&, LoadingBarFill& fill, double fraction, bool,
                                                   std::function<void()> done) {
        log.push_back(fmt::format("own {:g}", fraction));
        fill.image->setAlpha(fraction);
        done();
    };
    auto& bar = loadingBar({.fillImages = {{.image = file(200, 20), .animation = std::string("spin")},
                                           {.image = file(200, 20)},
                                           {.image = file(200, 20), .animation = own}}});
    // Drops anything logged while the bar was being built, so the next comparison covers setValue
    // alone.
    takeLog();
    bar.setValue(40, true, note("done"));
    // No time has been advanced, so all three images complete within setValue: the unknown kind
    // does nothing, the one without speed jumps, and the function calls done at once.
    EXPECT_EQ(takeLog(), (Log{"own 0.4", "done"}));
    EXPECT_EQ(bar.fillImages()[0].image->x(), 0);  // where it was built, never moved
    // 40 of 100 leaves the image at -200 + 80.
    EXPECT_EQ(bar.fillImages()[1].image->x(), -120);
    EXPECT_THAT([&] { (void)loadingBar({.fillImages = {{}}}); },
                throwsMessage("QZLoadingBar : every fill image needs its image"));
}

TEST_F(BarsTest, ALoadingBarPausesResumesAndStops) {
    auto& bar = loadingBar({.fillImages = {{.image = file(200, 20), .speed = 1}}});
    bar.setValue(100, true, note("full"));
    advance(50);
    bar.pause();
    const double paused = bar.fillImages()[0].image->x();
    advance(500);
    EXPECT_EQ(bar.fillImages()[0].image->x(), paused);
    bar.resume();
    advance(50);
    // Only about 100 of the 200 units are covered by now. Stopping leaves the image where it is
    // and drops the callback, so "full" is never logged.
    bar.stop();
    advance(500);
    EXPECT_LT(bar.fillImages()[0].image->x(), 0);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(BarsTest, PictureOfTheBars) {
    for (const engine::PixelSize size : {engine::PixelSize{960, 640}, engine::PixelSize{1136, 640}}) {
        screenPixels = size;
        // White where the fill shows, black around it.
        engine::Bitmap mask({220, 40}, {0, 0, 0, 255});
        // The white area is 200 by 20, the size of the fill, with a black border of 10 on each
        // side.
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 210; ++x) mask.at(x, y) = {255, 255, 255, 255};
        }
        writeImage("bar mask.png", mask);
        // The mask file has to be written before this, as the bar refers to it by name.
        loadingBar({.initialValue = 60,
                    .x = 180,
                    .y = 60,
                    .backgroundImage = candy({210, 30}, {0.55, 0.25, 0.45, 1}),
                    .fillImages = {{.image = candy({200, 20}, {1, 0.55, 0.75, 1}), .speed = 1}},
                    .mask = "bar mask.png"});
        auto& power = powerBar(
            {.backgroundImage = candy({24, 200}, {0.35, 0.3, 0.6, 1}), .markerImage = frame("corner")});
        power.setPosition({400, 170});
        power.setValue(30);
        auto indicator = std::make_shared<QZLevelIndicator>(
            ui(),
            LevelIndicatorParams{
                .levels = std::vector(5, LevelIndicatorParams::Level{candy({20, 20}, {0.8, 0.8, 0.85, 1}),
                                                                     candy({20, 20}, {1, 0.8, 0.2, 1})}),
                .offset = {.width = 120},
                .initialLevel = 3});
        display().stage().insert(indicator)->setPosition({180, 280});
        const auto shown = picture(display(), fmt::format("bars-{}x{}", size.width, size.height));
        // Both screens are 640 pixels high for 320 units, so the scale is 2 in each round and the
        // points below are given in units.
        const double scale = size.height / 320.0;
        // The fill up to 60 % of its 200 units, the bar's own colour beyond; three markers of five lit.
        EXPECT_TRUE(showsColor(shown, {150, 60}, scale, {1, 0.55, 0.75, 1}));
        // The fill runs from 80 to 280 when full and ends at 200 for 60 %, so 150 lies inside it
        // and 250 beyond it, still on the background.
        EXPECT_TRUE(showsColor(shown, {250, 60}, scale, {0.55, 0.25, 0.45, 1}));
        // Five markers over a width of 120 stand 30 apart, and level 3 lights those with index 0
        // to 2.
        for (int marker = 0; marker < 5; ++marker) {
            const engine::Color lit{1, 0.8, 0.2, 1};
            const engine::Color unlit{0.8, 0.8, 0.85, 1};
            EXPECT_TRUE(showsColor(shown, {180 + 30.0 * marker, 280}, scale, marker < 3 ? lit : unlit))
                << marker;
        }
        // This point is clear of the marker, which stands at 170 - 100 + 60 = 130 for a value of
        // 30.
        EXPECT_TRUE(showsColor(shown, {400, 200}, scale, {0.35, 0.3, 0.6, 1}));
        restart();
        takeLog();
    }
}

// The power bar.

TEST_F(BarsTest, APowerBarSwingsItsLegsAndStopsAtItsStartEnd) {
    auto& bar = powerBar({.backgroundImage = file(20, 200), .markerImage = frame("corner")});
    EXPECT_EQ(bar.marker().position(), (engine::Vec2{0, -100}));  // the top edge
    EXPECT_EQ(bar.getValue(), 0);
    bar.start();
    // One leg over the 200 units takes 800 ms, so 400 ms is the middle, and at 790 ms the marker
    // has almost reached the far end.
    advance(400);
    EXPECT_NEAR(bar.getValue(), 50, 2);
    advance(390);
    EXPECT_NEAR(bar.getValue(), 100, 3);
    advance(8000);
    EXPECT_EQ(bar.marker().y(), -100);
    // The default number of legs is even, so the run ends where it began, with value 0.
    EXPECT_EQ(takeLog(), (Log{"start 0", "stop 0"}));

    bar.setValue(50);
    EXPECT_EQ(bar.marker().position(), (engine::Vec2{0, 0}));
    EXPECT_EQ(bar.getValue(), 50);
    bar.setValue(100);
    EXPECT_EQ(bar.getValue(), 100);
    bar.reset();
    EXPECT_EQ(bar.getValue(), 0);
    // Setting a value or resetting moves the marker without sending any event.
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(BarsTest, StartingWithAValueMakesTheLegsLeftThenGoesToIt) {
    struct Case {
        int legs;
        double runTime, value;
    };
    // Legs take 800 ms each and the last stretch to 75 takes 600, so two legs end at 1600 + 600 =
    // 2200. The bar's own limit of 10 legs comes first when 12 are asked for: it stops at 8000
    // with value 0 and never goes to 75.
    for (const auto& [legs, runTime, value] :
         std::vector<Case>{{0, 600, 75}, {2, 2200, 75}, {10, 8600, 75}, {12, 8000, 0}}) {
        auto& bar = powerBar({.backgroundImage = file(20, 200), .markerImage = frame("corner")});
        bar.startWithValue(75, legs);
        // Checking 40 ms before and 40 ms after the expected end pins the moment down without
        // relying on an exact frame.
        advance(runTime - 40);
        EXPECT_EQ(takeLog(), Log{"start 0"}) << legs << " legs";
        advance(80);
        EXPECT_EQ(takeLog(), Log{fmt::format("stop {:g}", value)}) << legs << " legs";
        bar.removeSelf();
    }

    auto& idle =
        powerBar({.backgroundImage = file(20, 200), .markerImage = frame("corner"), .animationTimes = 0});
    idle.start();
    // Without any legs the run ends inside start, so the stop is sent before the start event.
    EXPECT_EQ(takeLog(), (Log{"stop 0", "start 0"}));
}

TEST_F(BarsTest, APausedPowerBarReportsAndResumesItsRun) {
    auto& bar = powerBar({.backgroundImage = frame("tile"),
                          .markerImage = file(8, 8),
                          .animationTimes = 2,
                          .orientation = {1, 0}});
    EXPECT_EQ(bar.initialPosition(), (engine::Vec2{-15, 0}));
    EXPECT_EQ(bar.finalPosition(), (engine::Vec2{15, 0}));
    bar.start();
    advance(60);
    bar.pause();
    // Time spent paused must not count towards the run; otherwise the two legs would be over
    // before resume.
    advance(1000);
    bar.resume();
    advance(1000);
    const Log events = takeLog();
    ASSERT_EQ(events.size(), 4U);
    EXPECT_EQ(events[0], "start 0");
    EXPECT_THAT(events[1], testing::StartsWith("pause "));
    // Cuts the words "pause" and "resume" off, leaving the values, which must be equal as the
    // marker stood still in between.
    EXPECT_EQ(events[1].substr(5), events[2].substr(6));
    EXPECT_EQ(events[3], "stop 0");
    EXPECT_THAT(
        [&] { (void)powerBar({.backgroundImage = file(20, 200), .markerImage = file(8, 8), .speed = 0}); },
        throwsMessage("QZPowerBar : the speed must be above 0, not 0"));
}

// The level indicator.

TEST_F(BarsTest, ALevelIndicatorSpreadsItsMarkersAndFillsThemUpToTheLevel) {
    const LevelIndicatorParams::Level level{file(10, 10), frame("corner")};
    // Draws the indicator as text. The second child of a marker is its full image, and its
    // visibility tells whether the marker is lit.
    const auto full = [](const QZLevelIndicator& indicator) {
        std::string shown;
        for (const auto& marker : indicator.markers())
            shown += marker->children()[1]->isVisible() ? '#' : '.';
        return shown;
    };
    QZLevelIndicator five(ui(), {.levels = std::vector(5, level), .offset = {.width = 100}});
    std::vector<double> xs;
    for (const auto& marker : five.markers()) xs.push_back(marker->x());
    // The width is shared out between the first and the last marker, 100 / 4 = 25 each. A y
    // offset, by contrast, is the step from one marker to the next, as the column below shows.
    EXPECT_EQ(xs, (std::vector<double>{0, 25, 50, 75, 100}));
    EXPECT_EQ(full(five), "#....");
    // Levels outside the range are accepted: below 0 nothing is lit, above the count all markers
    // are.
    for (const auto& [shown, expected] :
         std::vector<std::pair<int, std::string>>{{-2, "....."}, {9, "#####"}, {3, "###.."}}) {
        five.setLevel(shown);
        EXPECT_EQ(full(five), expected);
    }
    // A single marker has no gaps to share the width over, so it must stay at the origin instead
    // of dividing by 0.
    QZLevelIndicator one(ui(), {.levels = {level}, .offset = {.y = 5, .width = 100}});
    EXPECT_EQ(one.markers()[0]->position(), (engine::Vec2{0, 0}));
    QZLevelIndicator column(ui(), {.levels = std::vector(3, level), .offset = {.y = 12}});
    EXPECT_EQ(column.markers()[2]->position(), (engine::Vec2{0, 24}));
}

TEST_F(BarsTest, APowerBarReportsToEveryApplicationWideListener) {
    std::vector<std::pair<const QZPowerBar*, PowerBarPhase>> heard;
    // A second listener beside the one that powerBar sets up. It receives the bar itself as the
    // target, which lets a listener tell several bars apart.
    const auto listening = engine().runtime.listen(
        kPowerBarEvent, [&](const PowerBarEvent& event) { heard.emplace_back(event.target, event.phase); });
    auto& bar = powerBar({.backgroundImage = file(20, 200), .markerImage = frame("corner")});
    bar.start();
    bar.pause();
    bar.resume();
    bar.stop();
    using Phase = PowerBarPhase;
    EXPECT_EQ(heard,
              (std::vector<std::pair<const QZPowerBar*, PowerBarPhase>>{
                  {&bar, Phase::Start}, {&bar, Phase::Pause}, {&bar, Phase::Resume}, {&bar, Phase::Stop}}));
    EXPECT_EQ(takeLog(), (Log{"start 0", "pause 0", "resume 0", "stop 0"})) << "and to the others as well";
}

}  // namespace
}  // namespace qz::test
