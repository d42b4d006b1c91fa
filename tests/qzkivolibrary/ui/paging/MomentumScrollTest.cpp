/*
 * Drives a vertical pager with simulated touches and frames, first under LineMosaicScroll, which
 * glides until it is slow, then under LineMosaicSnapScroll, which comes to rest with an item
 * centred on the origin. A test adjusts config, startView builds and starts the view, flick and
 * lift act as the finger, and contentY or moves reads the result. The content runs against the
 * scroll position: scrolling to 30 puts it at y = -30. On the wheel, item i, counted from 1, rests
 * at -(24 * i - 12), so item 4 rests at -84.
 */
#include "qzkivolibrary/ui/paging/LineMosaicScroll.hpp"
#include "qzkivolibrary/ui/paging/LineMosaicSnapScroll.hpp"
#include "qzkivolibrary/ui/paging/ScrollPages.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;

constexpr Vec2 kOrigin{100, 100};  // where the views stand

/// Vertical views 120 units high over items 24 units high, like a wheel of years.
template <class Controller>
class MomentumFixture : public TouchFixture {
protected:
    using Pager = ScrollPages<LineMosaic, Controller>;

    // The pager is created from config, so a test sets its options before this call. The builders
    // go in before gameObject_start, so the controller starts with the full list. A second call
    // points pager at a new view without removing the earlier one.
    void startView(int items, Vec2 origin = kOrigin) {
        // The shared pointer from create is dropped, so this raw pointer relies on the display
        // keeping the view alive. After removeSelf it must not be used until startView sets it
        // again.
        pager = display().create<Pager>(ui(), config).get();
        pager->setPosition(origin);
        for (int item = 0; item < items; ++item) {
            pager->model().insertBuilder(std::make_shared<PageBuilder>(
                Vec2{100, 24}, [this](PageBuilder&) { return newRect(100, 24); }));
        }
        pager->gameObject_start();
    }
    Controller& controller() { return pager->controller(); }
    double contentY() { return pager->content().y(); }
    /// Presses at `y` and moves by `perFrame` in each of `frames` frames; the finger stays down.
    void flick(double y, double perFrame, int frames) {
        // Each move is followed by one frame, so the controller sees a steady speed of perFrame
        // units a frame. Tests lift at the last point reached, so that lifting adds no movement:
        // flick(200, -10, 5) ends at 150.
        press({150, y});
        for (int frame = 1; frame <= frames; ++frame) {
            moveTo({150, y + perFrame * frame});
            step();
        }
    }
    /// The content's moves in the next frames.
    std::vector<double> moves(int frames) {
        std::vector<double> result;
        for (int frame = 0; frame < frames; ++frame) {
            const double before = contentY();
            step();
            result.push_back(contentY() - before);
        }
        return result;
    }

    typename Pager::Config config{
        .modelConfig = {.scrollableCoord = Axis::Y, .maxLimitedSize = 100, .maxScrollableSize = 120},
        .controllerConfig = {.scrollSize = 120}};
    Pager* pager = nullptr;
};

using FlickList = MomentumFixture<LineMosaicScroll>;
using Wheel = MomentumFixture<LineMosaicSnapScroll>;

TEST_F(FlickList, AFlickGlidesOnSlowingDownFrameByFrame) {
    startView(20);
    flick(200, -10, 5);
    for (int frame = 0; frame < 3; ++frame) step();  // a finger that rests still throws
    EXPECT_EQ(contentY(), -50);
    lift({150, 150});
    // A frame keeps 0.92 of the speed before it, and the first gliding frame is already slowed: 10
    // * 0.92 = 9.2, then 9.2 * 0.92 = 8.464.
    const std::vector<double> glide = moves(4);
    ASSERT_EQ(glide.size(), 4U);
    EXPECT_NEAR(glide[0], -9.2, 1e-9);
    EXPECT_NEAR(glide[1], -8.464, 1e-9);
    EXPECT_NEAR(glide[2], -7.78688, 1e-9);
    EXPECT_NEAR(glide[3], -7.1639296, 1e-9);

    // The glide has not run out yet; going back to 0 gives the next throw a known start and the
    // whole list ahead of it.
    controller().setScrollPosition(0);
    flick(200, -20, 1);
    lift({150, 180});
    const double released = contentY();
    // Counts the frames that still move; the first frame at rest ends the loop uncounted. The
    // limit of 1.6 is checked before slowing: after 30 moves the speed is 20 * 0.92^30, about
    // 1.64, so a 31st move of about 1.51 follows and the glide ends. Together the moves make 230 *
    // (1 - 0.92^31), about 213.
    int frames = 0;
    while (moves(1).back() != 0) ++frames;
    EXPECT_EQ(frames, 31);
    EXPECT_NEAR(contentY() - released, -213, 1);

    controller().setScrollPosition(0);
    flick(200, -1.5, 1);
    lift({150, 198.5});
    EXPECT_EQ(moves(1).back(), 0) << "1.6 units a frame or less stops at once";
}

TEST_F(FlickList, AThrowOfExactlyTheSlowestSpeedStops) {
    // Near the origin a finger's 1.6 units are exactly the 1.6 of the limit.
    startView(20, {100, 0});
    // The view stands at y = 0 here so that a finger at 2.6 lands on it. From y = 200 the same
    // move would differ from 1.6 by a rounding error and miss the case of equality.
    flick(2.6, -1.6, 1);
    lift({150, 1});
    ASSERT_EQ(contentY(), -1.6);
    EXPECT_EQ(moves(1).back(), 0);
}

TEST_F(FlickList, StopsHardAtBothEndsAndAShortListNeverMoves) {
    std::vector<ScrollProgress> progress;
    config.controllerConfig.onEnterFrame = [&](LineMosaicScroll&, ScrollProgress p) {
        progress.push_back(p);
    };
    startView(20);
    flick(200, 30, 3);
    EXPECT_EQ(contentY(), 0);
    lift({150, 290});
    step(30);
    EXPECT_EQ(contentY(), 0);

    // Twenty items of 24 units take 480; less the view's 120 that leaves a reach of 360. The drag
    // asks for 300 + 120 = 420 and is cut off there.
    controller().setScrollPosition(300);
    flick(150, -40, 3);
    lift({150, 30});
    step(60);
    EXPECT_EQ(contentY(), -360) << "the end of the list meets the end of the view";
    EXPECT_EQ(controller().getScrollPosition(), 360);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().totalPosition, 360);
    EXPECT_EQ(progress.back().currentPosition, 360);

    // The old view has to go first, since both would stand in the same place. Three items take 72
    // units, less than the view's 120, so there is nothing to scroll.
    pager->removeSelf();
    startView(3);
    flick(150, -20, 4);
    lift({150, 70});
    step(10);
    EXPECT_EQ(contentY(), 0);
}

TEST_F(FlickList, ATouchOnAPageObjectStopsTheGlide) {
    startView(20);
    const auto cell = pager->content().insert(newRect(100, 24));
    cell->setPosition({50, 200});
    cell->onTouch.listen(controller().newTouchListenerForObjects()).detach();
    flick(200, -20, 3);
    lift({150, 140});
    step(2);
    const double gliding = contentY();
    EXPECT_LT(gliding, -60);
    // The cell travels with the content, so the finger has to aim at the sum of the three
    // positions. After 60 units of drag and two gliding frames of 18.4 and 16.928, that is about y
    // = 100 + 200 - 95.3 = 204.7.
    press(kOrigin + cell->position() + pager->content().position());
    step(5);
    EXPECT_EQ(contentY(), gliding);
    EXPECT_EQ(controller().velocity(), 0);
}

TEST_F(FlickList, CountedPageTransitionsReportTheLastCancel) {
    startView(3);
    // Pushing the pages 50 units off their targets gives each one a way to go, so the transition
    // is still running after two frames.
    for (const auto& builder : pager->model().builders()) {
        pager->model().pageOf(*builder)->translate({0, 50});
    }
    controller().transitionAllPagesToTargetPosition(
        {.transition = {.transitionTime = 200, .delayStep = 0, .onComplete = note("complete")},
         .onCancel = note("cancelled")});
    step(2);
    EXPECT_EQ(controller().getPositionOfBuilderInModel(2), (Vec2{50, 24}));
    // Stopping the view cancels three page transitions, yet the callback must run once for the
    // whole group, and onComplete must not run.
    pager->gameObject_stop();
    EXPECT_EQ(takeLog(), Log{"cancelled"});
}

TEST_F(Wheel, RestingBetweenItemsSnapsTheNearestToTheOrigin) {
    config.controllerConfig.snapSound = note("snap");
    startView(10);
    advance(400);
    EXPECT_EQ(contentY(), -12) << "the first item is centred at the start";
    EXPECT_EQ(controller().getFocusedIndex(), 1);
    EXPECT_EQ(takeLog(), Log{"snap"});

    // Position 30 is 18 units from the rest of item 1 at 12 but 6 from that of item 2 at 36, so
    // item 2 wins.
    controller().setScrollPosition(30);
    EXPECT_EQ(contentY(), -30);
    advance(400);
    EXPECT_EQ(controller().getFocusedIndex(), 2);
    EXPECT_EQ(contentY(), -36);
    EXPECT_EQ(takeLog(), Log{"snap"});

    controller().setScrollPosition(84);
    advance(400);
    EXPECT_EQ(controller().getFocusedIndex(), 4);
    EXPECT_EQ(takeLog(), Log{}) << "no sound when the item is centred already";

    // An index past the end is clamped to the last item, 10, which rests at 24 * 10 - 12 = 228.
    controller().focusOnItem(99);
    advance(800);
    EXPECT_EQ(controller().getFocusedIndex(), 10);
    EXPECT_EQ(contentY(), -228);
}

TEST_F(Wheel, ContentPastAnEndStretchesAndSpringsBack) {
    startView(10);
    step(30);
    // The wheel rests at -12, so 8 * 14 = 112 units of drag lead to +100. The content shows 20 of
    // them; this and the 25 shown as 10 below both fit twice the square root of the overshoot.
    flick(150, 14, 8);  // 100 units past the start
    EXPECT_NEAR(contentY(), 20, 1e-9);
    lift({150, 262});
    EXPECT_EQ(moves(1).back(), 0) << "the stretch has no momentum";
    advance(1000);
    EXPECT_EQ(contentY(), -12);

    controller().setScrollPosition(240 + 25);
    EXPECT_NEAR(contentY(), -240 - 10, 1e-9) << "25 units past the end show as 10";
    advance(1000);
    EXPECT_EQ(contentY(), -228);
    EXPECT_EQ(controller().getFocusedIndex(), 10);
}

TEST_F(Wheel, AFlickGlidesAndThenSnaps) {
    startView(10);
    step(30);
    // The drag ends at -12 - 48 = -60, where item 3 rests. The way from there to item 8 therefore
    // comes from the glide.
    flick(150, -12, 4);
    lift({150, 102});
    step(10);
    EXPECT_NE(controller().velocity(), 0) << "still gliding";
    advance(2000);
    EXPECT_EQ(controller().getFocusedIndex(), 8);
    EXPECT_EQ(contentY(), -180);
}

TEST_F(Wheel, FocusDuringASnapIsIgnoredAndDuringATouchPositionWins) {
    startView(10);
    step(30);
    // While this snap runs, both a new focus and a drag are dropped rather than kept for later, so
    // the wheel still ends on item 5.
    controller().focusOnItem(5);
    step(2);
    ASSERT_TRUE(controller().isSnapping());
    controller().focusOnItem(8);
    flick(150, -50, 3);  // swallowed
    lift({150, 0});
    advance(1000);
    EXPECT_EQ(controller().getFocusedIndex(), 5);
    EXPECT_EQ(contentY(), -108);

    flick(150, 24, 2);
    // With the finger down the index changes at once, but the content stays under the finger. On
    // release the position decides again: -108 + 48 + 1 = -59 is nearest to item 3 at -60.
    controller().focusOnItem(9);
    EXPECT_EQ(controller().getFocusedIndex(), 9);
    moveTo({150, 199});  // too slow to glide
    step();
    lift({150, 199});
    advance(1000);
    EXPECT_EQ(controller().getFocusedIndex(), 3);
    EXPECT_EQ(contentY(), -60);
}

TEST_F(Wheel, AWheelStoppedDuringASnapTakesDragsAfterItRestarts) {
    startView(10);
    step(30);
    controller().focusOnItem(5);
    step(5);
    // Stopping must also end the snapping state. If it outlived the stop, the wheel would go on
    // swallowing touches, and the drag below would not move it by its 24 units.
    pager->gameObject_stop();
    EXPECT_FALSE(controller().isSnapping());
    pager->gameObject_start();
    advance(1000);
    const double rest = contentY();
    flick(150, -24, 1);
    EXPECT_EQ(contentY(), rest - 24);
    lift({150, 126});
    advance(2000);
    EXPECT_FALSE(controller().isSnapping());
}

TEST_F(Wheel, FocusOffsetsKeepTheEndsOutOfFocus) {
    // Two items at either end stay out of focus: of ten, the first that can be focused is 3 and
    // the last is 8, so a request for 10 lands on 8.
    config.controllerConfig.leftFocusOffset = 2;
    config.controllerConfig.rightFocusOffset = 2;
    startView(10);
    advance(1000);
    EXPECT_EQ(controller().getFocusedIndex(), 3);
    controller().focusOnItem(10);
    advance(1000);
    EXPECT_EQ(controller().getFocusedIndex(), 8);
    EXPECT_EQ(contentY(), -(7 * 24 + 12));

    config.controllerConfig.rightFocusOffset = 1;
    EXPECT_THAT([&] { startView(10); },
                throwsMessage("LineMosaicSnapScroll :: Error known issue when leftFocusOffset and "
                              "rightFocusOffset are different"));
}

}  // namespace
}  // namespace qz::test
