/*
 * Plays scripted finger movements to two recognisers and compares the readable log of what they
 * report. The first classifies taps and straight or diagonal swipes of one or more fingers that
 * start within an area. The second watches an object for flicks, judged by speed when the finger
 * lifts, and for drags that pass a distance limit while still moving. Time advances only when a
 * test says so, which makes speeds exact. Taking the log also empties it, so each check covers
 * only the latest steps.
 */
#include <fmt/format.h>

#include "engine/Engine.hpp"
#include "qzkivolibrary/kits/QZGestureRecognizer.hpp"
#include "qzkivolibrary/kits/QZSwipe.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;

/// The area is 50 by 50 round (200, 200), so it admits touches within 50 of its centre; the screen hears
/// them.
class QZGestureRecognizerTest : public TouchFixture {
protected:
    void SetUp() override {
        area = display().create<engine::Rect>(engine::Size{50, 50});
        area->setPosition({200, 200});
        screen = display().create<engine::Rect>(core().screen.bounds());
        screen->toBack();
        recognizer = std::make_unique<QZGestureRecognizer>(
            engine().input,
            GestureRecognizerParams{.group = area,
                                    .parentGroup = screen,
                                    .callback = [this](Gesture gesture, int count, const GestureTouches&) {
                                        log.push_back(fmt::format("{} x{}", gestureName(gesture), count));
                                    }});
        recognizer->start();
    }
    /// One finger from the centre by `delta`, held down.
    void slide(Vec2 delta, engine::TouchId id = 0) {
        press({200, 200}, id);
        moveTo(Vec2{200, 200} + delta, id);
    }

    std::shared_ptr<engine::Rect> area;
    std::shared_ptr<engine::Rect> screen;
    std::unique_ptr<QZGestureRecognizer> recognizer;
};

TEST_F(QZGestureRecognizerTest, ClassifiesAMoveByTheFirstMatchingDirection) {
    struct Case {
        Vec2 delta;
        Log reported;
    };
    for (const Case& c :
         {Case{{35, 5}, {"kSwipeRight x1"}}, Case{{35, 25}, {}}, Case{{35, 35}, {"kSwipeBottomRight x1"}},
          Case{{10, -40}, {"kSwipeUp x1"}}, Case{{-30, 0}, {"kSwipeLeft x1"}},
          Case{{-40, -40}, {"kSwipeUpperLeft x1"}}, Case{{0, 31}, {"kSwipeDown x1"}}}) {
        slide(c.delta);
        EXPECT_EQ(takeLog(), c.reported) << c.delta.x << "," << c.delta.y;
        lift(Vec2{200, 200} + c.delta);
        // Throws away whatever the lift reported, so that the next case starts with an empty log.
        takeLog();
        EXPECT_FALSE(recognizer->startRecognizing());
    }
}

TEST_F(QZGestureRecognizerTest, ATapStaysWithinItsLimitOnBothAxes) {
    press({200, 200});
    // Exactly 10 away on both axes still counts as a tap; 11 on a single axis, as in the second
    // attempt, does not.
    lift({210, 190});
    EXPECT_EQ(takeLog(), Log{"kTap x1"});
    press({200, 200});
    lift({211, 200});
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_FALSE(recognizer->startRecognizing()) << "all fingers are up";
    EXPECT_TRUE(recognizer->touches().empty());
}

TEST_F(QZGestureRecognizerTest, EveryFingerMustAgree) {
    press({200, 200}, 1);
    press({210, 200}, 2);
    // The first finger alone has gone far enough here, but the second has not moved yet, so there
    // is no common direction.
    moveTo({240, 200}, 1);
    moveTo({210, 160}, 2);
    EXPECT_EQ(takeLog(), Log{}) << "one right, one up";
    // Each finger is measured from its own start: the second began at x 210, so it has now moved
    // 40 to the right like the first.
    moveTo({250, 200}, 2);
    EXPECT_EQ(takeLog(), Log{"kSwipeRight x2"});
    moveTo({280, 200}, 1);
    EXPECT_EQ(takeLog(), Log{}) << "the rest of a reported gesture is ignored";
    lift({280, 200}, 1);
    lift({250, 200}, 2);
    EXPECT_TRUE(recognizer->touchIDs().empty());
}

TEST_F(QZGestureRecognizerTest, ATouchBeginningOutsideTheAreaStartsNothing) {
    // This point is 100 from the centre. The screen hears the touch, but the whole sequence is
    // ignored because its start was not admitted.
    press({300, 200});
    moveTo({340, 200});
    lift({340, 200});
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_TRUE(recognizer->touches().empty());

    recognizer->stop();
    press({200, 200});
    lift({200, 200});
    EXPECT_EQ(takeLog(), Log{}) << "a stopped recogniser hears nothing";
}

class QZSwipeTest : public TouchFixture {
protected:
    void make(const SwipeParams& params = {}) {
        object = display().create<engine::Rect>(engine::Size{300, 300});
        object->setPosition({200, 200});
        swipe = std::make_unique<QZSwipe>(engine().input, object, params);
        swipe->addSwipeEventListener();
        // Added twice on purpose. The second call must not double the reports, and a single
        // removal must be enough to end the listening.
        swipe->addSwipeEventListener();
        listening = swipe->onSwipe.listen([this](const SwipeEvent& event) {
            log.push_back(fmt::format("{} at {},{}", swipeDirectionName(event.direction), event.touch.point.x,
                                      event.touch.point.y));
        });
    }
    /// A finger from (200, 200) by `delta`, moving at once and lifting `ms` later.
    void flick(Vec2 delta, double ms) {
        press({200, 200});
        moveTo(Vec2{200, 200} + delta);
        // The time passes between the move and the lift, so the speed is the distance over `ms`:
        // 60 in 500 ms is 120 a second.
        advance(ms);
        lift(Vec2{200, 200} + delta);
    }

    std::shared_ptr<engine::Rect> object;
    std::unique_ptr<QZSwipe> swipe;
    engine::Handle listening;
};

TEST_F(QZSwipeTest, AFlickFiresWhenFastEnough) {
    make();
    flick({60, 0}, 500);
    EXPECT_EQ(takeLog(), Log{"right at 260,200"}) << "120 a second";
    flick({60, 0}, 750);
    EXPECT_EQ(takeLog(), Log{}) << "80 a second";
    // Each axis is judged separately. Both reach 160 a second here, so one flick reports two
    // directions, the horizontal one first.
    flick({-80, -80}, 500);
    EXPECT_EQ(takeLog(), (Log{"left at 120,120", "up at 120,120"}));
}

TEST_F(QZSwipeTest, AtAFrameTimeOfNothingNoMovementNeverFiresAndAnyMovementIsInfinitelyFast) {
    make();
    press({200, 200});
    lift({200, 200});
    EXPECT_EQ(takeLog(), Log{});
    // No time passes between press and lift in this test. Zero distance over zero time is not a
    // number and passes no speed comparison, while a single point over zero time is infinite and
    // passes.
    press({200, 200});
    moveTo({200, 200});
    lift({200, 200});
    EXPECT_EQ(takeLog(), Log{}) << "0 / 0 is no speed";
    press({200, 200});
    moveTo({200, 201});
    lift({200, 201});
    EXPECT_EQ(takeLog(), Log{"down at 200,201"});
}

TEST_F(QZSwipeTest, ADragBeyondTheLimitFiresDuringTheMoveAndNothingMore) {
    make({.xLimit = 50});
    press({200, 200});
    moveTo({170, 200});
    EXPECT_EQ(takeLog(), Log{});
    // 51 from the start exceeds the limit of 50, where the 30 before did not. The report comes at
    // once and uses up the touch; the lift, with no time passed, would otherwise count as an
    // infinitely fast flick.
    moveTo({149, 200});
    EXPECT_EQ(takeLog(), Log{"left at 149,200"});
    moveTo({100, 200});
    lift({100, 200});
    EXPECT_EQ(takeLog(), Log{});

    swipe->removeSwipeEventListener();
    EXPECT_FALSE(swipe->listening());
    press({200, 200});
    moveTo({100, 200});
    lift({100, 200});
    EXPECT_EQ(takeLog(), Log{});
}

}  // namespace
}  // namespace qz::test
