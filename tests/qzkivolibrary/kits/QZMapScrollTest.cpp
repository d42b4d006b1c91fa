/*
 * Drives a scrolling map with simulated fingers and a stepped clock, then reads back the content's
 * bounds, its scale and the scroll bars. Tests build a content and its scroller through make or
 * makeDefault, or by hand where the content needs landmarks or no parent, and keep both in the
 * fixture's members. A finger's drag on the map and the fling after it reach the content when a
 * frame runs, so those checks step first; moveGroup, zoom and a dragged slider act at once.
 * Elapsed time decides the fling, the focus move and the fading of the bars.
 */
#include "qzkivolibrary/kits/QZMapScroll.hpp"

#include <cmath>
#include <vector>

#include "engine/Engine.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

using engine::Box;
using engine::Vec2;

class QZMapScrollTest : public TouchFixture {
protected:
    /// A content of that size, its top-left corner on the window's.
    QZMapScroll& make(engine::Size size, MapScrollParams params) {
        content = display().create<engine::Group>();
        content->add<engine::Rect>(Box{0, 0, size.width, size.height});
        // Reads the borders here because params is moved away in the next statement.
        content->setPosition({params.borders.xMin, params.borders.yMin});
        map = QZMapScroll::addMapScrolling(engine(), style(), library().mapScrollFling, content,
                                           std::move(params));
        return *map;
    }
    QZMapScroll& makeDefault(MapZoomParams zoom = {.max = 4}) {
        return make({1000, 1000}, {.borders = kWindow, .zoom = zoom});
    }
    Box bounds() const { return content->contentBounds(); }
    /// How far the content moves on each of the next frames, until a frame moves it no more.
    std::vector<double> movesAlongX(int frames = 30) {
        std::vector<double> moves;
        for (int frame = 0; frame < frames; ++frame) {
            const double before = bounds().xMin;
            step();
            // A frame without movement ends the list and is not recorded, so an empty list means
            // that the very next frame left the content where it was.
            if (bounds().xMin == before) break;
            moves.push_back(bounds().xMin - before);
        }
        return moves;
    }

    static constexpr Box kWindow{40, 20, 440, 300};
    std::shared_ptr<engine::Group> content;
    std::shared_ptr<QZMapScroll> map;
};

TEST_F(QZMapScrollTest, ADragMovesTheContentOnTheNextFrameAndNeverOpensAGap) {
    makeDefault();
    EXPECT_EQ(bounds(), (Box{40, 20, 1040, 1020})) << "anchoring at the centre moves nothing";
    press({300, 200});
    moveTo({250, 170});
    EXPECT_EQ(bounds().xMin, 40) << "the drag waits for the frame";
    step();
    EXPECT_EQ(bounds(), (Box{-10, -10, 990, 990}));
    // Another (150, 80) would put the corner at (140, 70), inside the window, so the movement is
    // cut to end at (40, 20).
    moveTo({400, 250});
    step();
    EXPECT_EQ(bounds().xMin, 40) << "the left edge stops on the window's";
    EXPECT_EQ(bounds().yMin, 20);
    EXPECT_EQ(map->offset(), (Vec2{0, 0}));
    advance(300);
    lift({400, 250});
    EXPECT_TRUE(movesAlongX().empty()) << "a slow release does not fling";
}

TEST_F(QZMapScrollTest, AQuickSwipeFlingsAndSlowsByAFrictionOfNineTenths) {
    makeDefault();
    press({300, 200});
    step(6);  // 100 ms
    moveTo({250, 200});
    lift({250, 200});
    // The lift comes before any frame has applied the drag, so the first entry is the whole drag
    // of -50 and the fling starts with the second.
    const std::vector<double> moves = movesAlongX();
    ASSERT_EQ(moves.size(), 8U) << "the drag, then seven frames of fling";
    EXPECT_EQ(moves[0], -50);
    // 50 units in 100 ms give 0.5 units per millisecond, so the fling moves 8.33 units in its
    // first frame, then 7.5, then 6.75. The seventh runs at 0.5 * 0.9^6 = 0.266; an eighth would
    // run at 0.239, and by then the fling has ended.
    double speed = 0.5;
    for (std::size_t i = 1; i < moves.size(); ++i, speed *= 0.9)
        EXPECT_NEAR(moves[i], -speed * 1000.0 / 60, 1e-6) << "frame " << i;
}

TEST_F(QZMapScrollTest, OnlyASwipeOfLessThanAQuarterOfASecondFlings) {
    // 14 frames last 233 ms and 16 last 267 ms; 15 sit on the limit of 250 ms, which no longer
    // flings.
    for (const auto& [frames, flings] :
         std::vector<std::pair<int, bool>>{{14, true}, {15, false}, {16, false}}) {
        map.reset();
        makeDefault();
        // From a frame whose time is a whole number of milliseconds, 15 frames are exactly 250 ms.
        while (std::fmod(engine().clock.frameTime(), 50) != 0) step();
        press({300, 200});
        step(frames);
        moveTo({250, 200});
        lift({250, 200});
        EXPECT_EQ(movesAlongX().size() > 1, flings) << frames << " frames";
    }
}

TEST_F(QZMapScrollTest, ASecondFingerStopsAFling) {
    makeDefault();
    press({300, 200});
    step(3);
    moveTo({200, 200});
    lift({200, 200});
    step(3);
    // The drag alone ends at 40 - 100 = -60, so a position beyond -100 proves that the fling has
    // carried the content on.
    ASSERT_LT(bounds().xMin, -100) << "flinging";
    press({300, 200}, 1);
    EXPECT_TRUE(movesAlongX().empty());
}

TEST_F(QZMapScrollTest, AFlingStopsWhenTheContentIsRemoved) {
    makeDefault();
    press({300, 200});
    step(3);
    moveTo({200, 200});
    lift({200, 200});
    step(2);
    // The fling's state belongs to the library and was handed to the scroller, so it does not go
    // away with the group. Its frames must stop although the fixture still holds map.
    map->scrollGroup().removeSelf();
    step(2);
    EXPECT_FALSE(library().mapScrollFling.frames.active());
}

TEST_F(QZMapScrollTest, AContentNarrowerThanTheWindowStaysPutOnThatAxis) {
    make({300, 1000}, {.borders = kWindow, .zoom = {.max = 2}});
    content->translate({20, 0});
    const Box start = bounds();
    press({300, 200});
    moveTo({200, 150});
    step();
    EXPECT_EQ(bounds().xMin, start.xMin);
    EXPECT_EQ(bounds().yMin, start.yMin - 50);
}

TEST_F(QZMapScrollTest, APinchZoomsInStepsWithinItsLimits) {
    // The limit from the window is 400 / 1000 = 0.4, larger than 280 / 1000 = 0.28. The smallest
    // scale of 0.45 lies above it and is the one the pinch meets.
    makeDefault({.max = 1.1, .min = 0.45});
    EXPECT_DOUBLE_EQ(map->getMaxZoomOut(), 0.4) << "400 of 1000 wide, 280 of 1000 tall";
    press({200, 150}, 0);
    press({240, 150}, 1);
    // The pinch compares squared distances between the fingers. The first move only sets the
    // reference, 40 * 40 = 1600; a step outwards needs more than 1.1 times that, so 41 * 41 = 1681
    // stays below 1760 while 42 * 42 = 1764 passes.
    moveTo({240, 150}, 1);  // the reference: 1600
    EXPECT_EQ(content->xScale(), 1);
    moveTo({241, 150}, 1);
    EXPECT_EQ(content->xScale(), 1) << "within the sensitivity";
    moveTo({242, 150}, 1);  // 1764 > 1760
    EXPECT_DOUBLE_EQ(content->xScale(), 1.05);
    moveTo({250, 150}, 1);
    EXPECT_DOUBLE_EQ(content->xScale(), 1.1) << "the largest scale wins";
    for (int x = 249; x > 201; --x) moveTo({static_cast<double>(x), 150}, 1);
    EXPECT_DOUBLE_EQ(content->xScale(), 0.45) << "no smaller than the smallest scale";
    const Box b = bounds();
    EXPECT_TRUE(b.xMin <= 40 && b.yMin <= 20 && b.xMax >= 440 && b.yMax >= 300) << "still covering the view";
}

TEST_F(QZMapScrollTest, TheLargestZoomOutLooksAtTheLargerOrTheSmallerRatio) {
    struct Case {
        bool limitByLargerSide;
        double expected;
    };
    // The window is 500 by 400, so its ratios to the content are 0.5 and 0.4. Without
    // limitByLargerSide the larger ratio holds and the content still covers both sides; with it
    // the smaller holds, and a content 400 wide leaves 100 of the window's width bare.
    for (const Case c : {Case{false, 0.5}, Case{true, 0.4}}) {
        map.reset();
        make({1000, 1000}, {.borders = {0, 0, 500, 400}, .zoom = {.limitByLargerSide = c.limitByLargerSide}});
        EXPECT_DOUBLE_EQ(map->getMaxZoomOut(), c.expected);
        map->zoom(0.1);
        EXPECT_DOUBLE_EQ(content->xScale(), c.expected);
    }
}

TEST_F(QZMapScrollTest, AZoomKeepsWhatLiesUnderTheViewsCentreInPlace) {
    makeDefault();
    // The content now spans -260 to 740 across and -180 to 820 down. Its own middle is (240, 320)
    // and the view's centre (240, 160), so it is the y check that would catch a zoom about the
    // content's middle.
    map->moveGroup({-300, -200});
    const Vec2 centre = kWindow.center();
    const Vec2 under = content->contentToLocal(centre);
    map->zoom(2);
    EXPECT_NEAR(content->localToContent(under).x, centre.x, 1e-9);
    EXPECT_NEAR(content->localToContent(under).y, centre.y, 1e-9);
    EXPECT_DOUBLE_EQ(map->xProportion(), 400.0 / 2000);
}

TEST_F(QZMapScrollTest, ASecondFingerWithoutZoomIsReleasedAndTakenUpAgain) {
    makeDefault();
    EXPECT_TRUE(map->zoomEnabled());
    map->canZoom(false);
    EXPECT_FALSE(map->zoomEnabled());
    press({200, 150}, 0);
    press({260, 150}, 1);
    EXPECT_EQ(map->numTouches(), 2);
    // With zoom off the second finger counts on its press, is let go on its first move and is
    // counted afresh on the next.
    moveTo({270, 150}, 1);
    EXPECT_EQ(map->numTouches(), 1);
    moveTo({280, 150}, 1);
    EXPECT_EQ(map->numTouches(), 2) << "a new touch";
    EXPECT_EQ(content->xScale(), 1);
}

TEST_F(QZMapScrollTest, AFocusMoveTakesTwentyFiveFramesAndGivesBackTheControls) {
    makeDefault();
    map->enableBarControl();
    const Vec2 centre = content->contentToLocal(kWindow.center());
    std::vector<MapFocusResult> results;
    // The point already lies at the centre, so nothing moves, yet the move runs its full 25
    // frames: the callback comes on the last one and not at once.
    map->focusOnPoint(centre, [&](const MapFocusResult& r) { results.push_back(r); });
    EXPECT_FALSE(map->mapControl());
    EXPECT_FALSE(map->barControl());
    EXPECT_TRUE(map->isFocusMoving());
    step(24);
    EXPECT_TRUE(results.empty());
    step();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_FALSE(map->isFocusMoving());
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_TRUE(map->mapControl());
    EXPECT_TRUE(map->barControl());
    EXPECT_EQ(bounds().xMin, 40) << "null steps";

    const Vec2 target{600, 500};
    map->focusOnPoint(target, [&](const MapFocusResult& r) { results.push_back(r); });
    step(3);
    // Starting a second move reports the first as cancelled before any further frame, and the new
    // one then takes its own 25 frames.
    map->focusOnPoint(target, [&](const MapFocusResult& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 2U);
    EXPECT_TRUE(results[1].cancelled);
    step(25);
    ASSERT_EQ(results.size(), 3U);
    EXPECT_FALSE(results[2].cancelled);
    EXPECT_NEAR(content->localToContent(target).x, kWindow.center().x, 1e-9);
    EXPECT_NEAR(content->localToContent(target).y, kWindow.center().y, 1e-9);
}

TEST_F(QZMapScrollTest, TheSlidersShowTheVisibleShareAndMeetTheBarsEndsAtTheLimits) {
    // The content is exactly twice the window, and the shift by (-200, -140) centres it: it spans
    // -160 to 640 around 240. The slider should therefore be half as long as its bar and sit in
    // the bar's middle.
    make({800, 560}, {.borders = kWindow, .zoom = {.max = 2}});
    content->translate({-200, -140});
    map->fixPosition();
    map->zoom(1);  // rebuilds the sliders where the content now lies
    EXPECT_EQ(map->scrollBorders(), kWindow);
    EXPECT_EQ(map->hitArea().contentBounds(), kWindow) << "the touch area is the view";
    EXPECT_EQ(map->bottomArrow(), nullptr) << "no custom arrow";
    EXPECT_EQ(map->sideArrow(), nullptr);
    const Box bar = map->bottomBar().contentBounds();
    const Box slider = map->bottomSlider().contentBounds();
    EXPECT_DOUBLE_EQ(slider.width(), bar.width() / 2);
    EXPECT_DOUBLE_EQ(slider.center().x, bar.center().x);
    EXPECT_EQ(bar.height(), 5) << "the default bars";
    EXPECT_EQ(map->bottomSlider().fillColor(), (engine::Color{175.0 / 255, 175.0 / 255, 175.0 / 255, 1}));
    EXPECT_FALSE(map->bottomBar().isVisible());
    EXPECT_TRUE(map->bottomSlider().isVisible());

    // Only 200 units of travel remain to the left and 140 upwards, so the content stops at its
    // limit and the sliders at the far ends of their bars.
    map->moveGroup({-1000, -1000});
    EXPECT_NEAR(map->bottomSlider().contentBounds().xMax, bar.xMax, 1e-9);
    EXPECT_NEAR(map->sideSlider().contentBounds().yMax, map->sideBar().contentBounds().yMax, 1e-9);
    map->moveGroup({2000, 2000});
    EXPECT_NEAR(map->bottomSlider().contentBounds().xMin, bar.xMin, 1e-9);
}

TEST_F(QZMapScrollTest, ACustomArrowRidesOnEachSlider) {
    make({1000, 1000}, {.borders = kWindow,
                        .customBarParams = MapBarParams{.customArrow = frame("corner")},
                        .zoom = {.max = 2}});
    ASSERT_NE(map->bottomArrow(), nullptr);
    ASSERT_NE(map->sideArrow(), nullptr);
    EXPECT_DOUBLE_EQ(map->yProportion(), 280.0 / 1000) << "the view's height over the content's";
    const Vec2 start{map->bottomSlider().x(), map->sideSlider().y()};
    map->moveGroup({-100, -100});
    EXPECT_GT(map->bottomSlider().x(), start.x);
    EXPECT_GT(map->sideSlider().y(), start.y);
    EXPECT_EQ(map->bottomArrow()->x(), map->bottomSlider().x());
    EXPECT_EQ(map->sideArrow()->y(), map->sideSlider().y());
}

TEST_F(QZMapScrollTest, BarParametersReplaceTheDefaultsWholly) {
    // Giving bar parameters with only fade set yields the darker grey of MapBarParams itself, not
    // the lighter one used when no bar parameters are given.
    make({1000, 1000},
         {.borders = kWindow, .customBarParams = MapBarParams{.fade = true}, .zoom = {.max = 2}});
    EXPECT_EQ(map->sideSlider().contentBounds().width(), 10);
    EXPECT_EQ(map->sideSlider().fillColor(), (engine::Color{75.0 / 255, 75.0 / 255, 75.0 / 255, 1}));
    EXPECT_TRUE(map->fadeEnabled());
}

TEST_F(QZMapScrollTest, TheBarsFadeHalfASecondAfterTheLastMovement) {
    makeDefault();
    EXPECT_EQ(map->barGroup().alpha(), 1);
    // Every movement restarts the half second. The moves are 300 ms apart, so 900 ms pass without
    // the bars beginning to fade.
    for (int i = 0; i < 3; ++i) {
        map->moveGroup({-5, 0});
        advance(300);
        EXPECT_EQ(map->barGroup().alpha(), 1) << i;
    }
    advance(180);
    EXPECT_EQ(map->barGroup().alpha(), 1) << "not before half a second";
    advance(20);
    advance(250);
    EXPECT_NEAR(map->barGroup().alpha(), 0.5, 0.1) << "half way through its half second";
    advance(300);
    EXPECT_EQ(map->barGroup().alpha(), 0);
    map->moveGroup({-5, 0});
    advance(160);
    EXPECT_EQ(map->barGroup().alpha(), 1) << "back on movement";

    map.reset();
    make({1000, 1000}, {.borders = kWindow, .customBarParams = MapBarParams{}, .zoom = {.max = 2}});
    map->moveGroup({-5, 0});
    advance(1500);
    EXPECT_EQ(map->barGroup().alpha(), 1) << "without fading";
}

TEST_F(QZMapScrollTest, AZoomWhileTheBarsAreHiddenRebuildsThemHidden) {
    makeDefault();
    map->hideBars();
    // A zoom builds new sliders, which must take over the hidden state instead of appearing.
    map->zoom(1.5);
    EXPECT_FALSE(map->bottomSlider().isVisible());
    EXPECT_FALSE(map->barsVisible());
    map->showBars();
    EXPECT_TRUE(map->bottomSlider().isVisible());
    EXPECT_TRUE(map->barsVisible());
    EXPECT_NEAR(map->bottomSlider().contentWidth(), 400.0 / 1500 * 400, 1e-9);
    EXPECT_FALSE(map->bottomBar().isVisible()) << "a bar without an image does not show";
}

TEST_F(QZMapScrollTest, ImageBarsShowUntilHiddenAndComeBackOnlyWhenTheyShould) {
    make({1000, 1000}, {.borders = kWindow,
                        .customBarParams = MapBarParams{.bottomBarBG = MapBarImage{.image = frame("tile")},
                                                        .sideBarBG = MapBarImage{.image = frame("corner")}},
                        .zoom = {.max = 2}});
    EXPECT_TRUE(map->bottomBar().isVisible());
    EXPECT_EQ(map->bottomBar().position(), (Vec2{40 + 15, 300 + 20}));
    map->hideBars();
    EXPECT_FALSE(map->sideBar().isVisible());
    // showBars alone does not bring an image bar back after hideBars; it does so only once
    // setBarsShouldShow has been set to true.
    map->showBars();
    EXPECT_FALSE(map->sideBar().isVisible());
    map->setBarsShouldShow(true);
    map->showBars();
    EXPECT_TRUE(map->sideBar().isVisible());
}

TEST_F(QZMapScrollTest, DraggingASliderScrollsTheMapUnderIt) {
    makeDefault();
    const Vec2 at = map->bottomSlider().contentBounds().center();
    press(at);
    moveTo(at + Vec2{10, 0});
    EXPECT_EQ(bounds().xMin, 40) << "bar control is off";
    lift(at + Vec2{10, 0});
    map->enableBarControl();
    press(at);
    // The view shows 0.4 of the content's width, so 10 units of finger are 10 / 0.4 = 25 units of
    // map, the other way: xMin goes from 40 to 15.
    moveTo(at + Vec2{10, 0});
    EXPECT_DOUBLE_EQ(bounds().xMin, 40 - 10 / map->xProportion());
    EXPECT_NEAR(map->bottomSlider().contentBounds().center().x, at.x + 10, 1e-9) << "under the finger";
    lift(at + Vec2{10, 0});
}

TEST_F(QZMapScrollTest, WithTheOverlayAMapObjectTakesOneFingerAndTwoMoveTheMap) {
    make({1000, 1000}, {.borders = kWindow, .zoom = {.max = 2}, .useOverlay = true});
    // With the content's corner at (40, 20) the button covers 140 to 240 across and 120 to 220
    // down, so (150, 150) hits it and (300, 200) falls on the bare map.
    const auto button = content->add<engine::Rect>(Box{100, 100, 200, 200});
    int buttonTouches = 0;
    engine::Handle listening = button->onTouch.listen([&](const engine::TouchEvent&) {
        ++buttonTouches;
        return true;
    });
    press({150, 150}, 0);
    EXPECT_EQ(buttonTouches, 1);
    EXPECT_EQ(map->numTouches(), 0);
    press({300, 200}, 1);
    EXPECT_EQ(map->numTouches(), 2) << "the first touch is handed over too";
    EXPECT_EQ(map->overlayTouches(), 2);
    engine().notify(engine::ApplicationEvent::Suspend);
    EXPECT_EQ(map->overlayTouches(), 0);
    EXPECT_EQ(map->numTouches(), 0);
    engine().notify(engine::ApplicationEvent::Resume);

    press({150, 150}, 2);
    EXPECT_EQ(map->overlayTouches(), 1);
    moveTo({437, 150}, 2);
    EXPECT_EQ(map->overlayTouches(), 0) << "a finger in the overlay's edge band counts as leaving";
    // The move has already taken this finger off the count, so its lift must not take it off
    // again.
    lift({437, 150}, 2);
    EXPECT_EQ(map->overlayTouches(), 0);
}

TEST_F(QZMapScrollTest, ADragListenerEndsWithTheScrollGroup) {
    makeDefault();
    press({300, 200});
    // Leaves a drag waiting for its frame, then removes the group under it; the frame that follows
    // must cope with the content gone. map itself stays valid, held by the fixture.
    moveTo({250, 200});
    map->scrollGroup().removeSelf();
    step();
    EXPECT_FALSE(map->moveGroup({-10, 0})) << "no bounds without the content";
    map->zoom(2);
    EXPECT_EQ(content->xScale(), 1) << "nor a zoom";
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

TEST_F(QZMapScrollTest, PictureOfAMapWithItsBars) {
    const SheetPaths landmarks = SheetPaths::in("assets/ContentGame/", "Landmarks");
    const SheetPaths stands = SheetPaths::in("assets/ContentGame/", "Stands");
    const auto backdrop = display().create<engine::Rect>(core().screen.bounds());
    backdrop->setFillColor({0.99, 0.9, 0.93, 1});
    content = display().create<engine::Group>();
    content->add<engine::Rect>(Box{0, 0, 1200, 900})->setFillColor({0.55, 0.82, 0.45, 1});
    engine::Random& random = engine().random;
    for (int i = 0; i < 40; ++i) {
        const ImageStyle image = i % 4 == 0   ? ImageStyle{"lake01", landmarks}
                                 : i % 4 == 1 ? ImageStyle{"tree01", landmarks}
                                 : i % 4 == 2 ? ImageStyle{"rock01", landmarks}
                                              : ImageStyle{"stand_icecream", stands};
        content->insert(style().newImage(image))
            ->setPosition({random.between(60, 1140), random.between(60, 840)});
    }
    constexpr Box window{20, 20, 440, 290};
    // The window's shape, with a black edge round it.
    constexpr int kEdge = 4;
    engine::Bitmap mask(
        {static_cast<int>(window.width()) + 2 * kEdge, static_cast<int>(window.height()) + 2 * kEdge},
        {0, 0, 0, 255});
    for (int y = kEdge; y < mask.height() - kEdge; ++y) {
        for (int x = kEdge; x < mask.width() - kEdge; ++x) mask.at(x, y) = {255, 255, 255, 255};
    }
    writeImage("window_mask.png", mask);
    content->setPosition({window.xMin, window.yMin});
    map = QZMapScroll::addMapScrolling(
        engine(), style(), library().mapScrollFling, content,
        {.borders = window,
         .mask = MapMaskParams{"window_mask.png", window.center().x, window.center().y},
         .zoom = {.max = 2}});
    press({300, 200});
    for (int frame = 1; frame <= 10; ++frame) {
        moveTo({300.0 - 16 * frame, 200.0 - 9 * frame});
        step();
    }
    lift({140, 110});
    // Short of the half second after which the bars would start to fade, so they are still in the
    // picture.
    advance(100);
    const auto shown = picture(display(), "map-scroll-bars");
    const engine::Vec2 slider = map->bottomSlider().contentBounds().center();
    EXPECT_EQ(shown.at(static_cast<int>(slider.x * 2), static_cast<int>(slider.y * 2)).r, 175);
    // The point (460, 150) is 20 units right of the window, where the content, 1200 wide, would
    // still reach. It must show the same backdrop as the corner of the picture.
    EXPECT_EQ(shown.at(2 * 460, 2 * 150), shown.at(2, 2)) << "the map is clipped to its window";
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

TEST_F(QZMapScrollTest, AContentInNoGroupIsShownOnTopOfTheStage) {
    // The group is made without a parent, so the scroller has to place it. The stage's last child
    // is drawn on top, hence the look at back().
    content = engine::makeNode<engine::Group>(display());
    content->add<engine::Rect>(Box{0, 0, 600, 600});
    map = QZMapScroll::addMapScrolling(engine(), style(), library().mapScrollFling, content,
                                       {.borders = {0, 0, 300, 200}, .zoom = {.max = 2}});
    EXPECT_EQ(display().stage().children().back().get(), &map->scrollGroup());
    EXPECT_TRUE(content->isShowing());
}

}  // namespace
}  // namespace qz::test
