/*
 * Moves properties of a display node over time and checks both the values on the way and the order
 * in which the hooks run. The first test uses the keyed controls over the engine's own tweens, the
 * others the improved tweens, whose handles can be paused, resumed and cancelled. Hooks write to a
 * shared log, so a hook that runs twice, or not at all, fails the comparison. Many checks stop
 * halfway, where a wrong start value or easing would show.
 */
#include <gmock/gmock.h>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/time/TransitionControls.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using testing::ElementsAre;

class TransitionsTest : public LibraryFixture {
protected:
    std::function<void()> noting(const char* what) {
        return [this, what] { log.emplace_back(what); };
    }
    // Takes the parameters by value and fills in the hooks, overwriting any that the caller set.
    ImprovedTransitionParams observed(ImprovedTransitionParams params) {
        params.onStart = noting("start");
        params.onComplete = noting("complete");
        params.onStop = noting("stop");
        params.onCancel = noting("cancel");
        params.onLoop = noting("loop");
        return params;
    }

    std::vector<std::string> log;
    QZTransitionImproved& tweens = library().transitionImproved;
    engine::NodePtr node = engine().display.create<engine::Rect>(engine::Size{10, 10});
};

TEST_F(TransitionsTest, AKeyHoldsOneEngineTweenAndKeylessOnesRunSideBySide) {
    TransitionControls controls(engine());
    controls.transitionTo(*node, {.alpha = 0}, {.onCancel = noting("cancel")}, "alpha");
    // Reusing the key cancels the earlier tween during this very call, before any time passes.
    controls.transitionTo(*node, {.alpha = 0.5}, {.time = 100}, "alpha");
    EXPECT_THAT(log, ElementsAre("cancel"));

    controls.transitionFrom(*node, {.x = 40});
    // Given no key, the call returns one of its own making, through which the tween can still be
    // paused.
    const auto key = controls.transitionTo(*node, {.y = 40});
    EXPECT_EQ(node->x(), 40);
    advance(250);
    controls.pauseTransition(key);
    advance(1000);
    EXPECT_EQ(node->alpha(), 0.5);
    EXPECT_EQ(node->x(), 0);
    // Halfway after 250 ms, since a tween given no time lasts 500. The pause holds it there for
    // the next 1000 ms while the x tween runs to its end.
    EXPECT_NEAR(node->y(), 20, 1e-6);
    EXPECT_FALSE(controls.hasTransition("alpha"));
    controls.resumeTransition(key);
    advance(250);
    EXPECT_NEAR(node->y(), 40, 1e-6) << "on from where it was held";
}

TEST_F(TransitionsTest, StartValuesAreTakenAtOnceAndPausedTimeDoesNotCount) {
    const auto tween =
        tweens.to(*node, observed({.x = 100, .time = 1000, .delay = 200, .transition = "inQuad"}));
    // The tween has already taken 0 as its start. Had it read x only after the delay, the halfway
    // value would be -7 + 107 * 0.25 = 19.75 instead of 25.
    node->setX(-7);
    tweens.pauseAll();
    advance(1000);
    tweens.resumeAll();
    advance(200);
    // The delay is just used up, and the start hook waits for time beyond it.
    EXPECT_THAT(log, ElementsAre());
    advance(500);
    EXPECT_NEAR(node->x(), 25, 1e-6);
    advance(500);
    // The tween has finished by now, so this must neither log a cancel nor move the node.
    tween.cancel();
    EXPECT_EQ(node->x(), 100);
    EXPECT_THAT(log, ElementsAre("start", "stop", "complete"));
}

TEST_F(TransitionsTest, BouncingRetracesThePathAndMeetsFractionsAtTheSamePoint) {
    std::vector<double> fractions;
    const auto tween =
        tweens.to(*node, observed({.x = 100,
                                   .time = 1000,
                                   .transition = "inQuad",
                                   .loopCount = 2,
                                   .loopDirection = LoopDirection::Bounce,
                                   .onFrac = {{0.25, [&](double at) { fractions.push_back(at); }}}}));
    // Time 1700 is 0.7 into the pass back, which stands where the first pass stood at 0.3: 100 *
    // 0.3 * 0.3 = 9. Easing the way back afresh would give 51.
    advance(1700);
    EXPECT_NEAR(node->x(), 9, 1e-6);
    EXPECT_THAT(fractions, ElementsAre(0.25));
    advance(1300);
    EXPECT_EQ(node->x(), 100);
    // The hook is told the time fraction within the pass. Going back, the point at 0.25 is met at
    // 0.75, that is at 1750, just after the check above.
    EXPECT_THAT(fractions, ElementsAre(0.25, 0.75, 0.25));
    // Two loops after the first pass make three passes of 1000 ms, and only the last one ends in
    // stop and complete.
    EXPECT_THAT(log, ElementsAre("start", "loop", "loop", "stop", "complete"));
}

TEST_F(TransitionsTest, AListenerThatCancelsItsOwnTweenRunsOnce) {
    ImprovedTransitionHandle tween;
    const auto cancelling = [&](const char* what) {
        return [&, what] {
            log.emplace_back(what);
            // The limit keeps a tween that cancels itself over and over from recursing without
            // end, so the test fails on the log instead.
            if (log.size() < 10) tween.cancel();
        };
    };
    tween = tweens.to(*node, {.x = 1,
                              .onStart = cancelling("start"),
                              .onComplete = noting("complete"),
                              .onStop = cancelling("stop"),
                              .onCancel = cancelling("cancel")});
    advance(1000);
    EXPECT_THAT(log, ElementsAre("start", "stop", "cancel"));
    // Cancelled in its start hook, the tween never moves the node.
    EXPECT_EQ(node->x(), 0);
}

TEST_F(TransitionsTest, ATweenOfARemovedObjectCancelsItselfOnceItRuns) {
    const auto tween = tweens.to(*node, observed({.x = 1}));
    tween.pause();
    // Clears the fixture's own pointer as well, so that it no longer keeps the node alive.
    std::exchange(node, nullptr)->removeSelf();
    advance(100);
    EXPECT_THAT(log, ElementsAre());
    tween.resume();
    // The missing node is noticed only when the tween runs again. It then stops without ever
    // having started.
    EXPECT_EQ(printedBy([&] { advance(100); }),
              "Transition Warning: Object Missing. Cancelling transition.\n");
    EXPECT_THAT(log, ElementsAre("stop", "cancel"));
}

TEST_F(TransitionsTest, ARelativeFromJumpsAwayAndComesBack) {
    ImprovedTransitionControls controls;
    node->setX(5);
    controls.startTransition("slide", tweens.to(*node, observed({.y = 99})));
    // As a from tween it jumps on creation, to 5 + 40 = 45, and then returns to 5. Taking over the
    // key cancels the first tween before it ran, so y stays at 0 and no start is logged.
    controls.startTransition("slide", tweens.from(*node, {.x = 40, .delta = true}));
    EXPECT_THAT(log, ElementsAre("stop", "cancel"));
    EXPECT_EQ(node->x(), 45);
    advance(500);
    EXPECT_EQ(node->position(), (Vec2{5, 0}));
}

TEST_F(TransitionsTest, DrivesCurvesVelocitiesAndJointTargets) {
    struct Joint : engine::Object, HasLinearVelocity, HasTarget {
        Vec2 getLinearVelocity() const override { return velocity; }
        void setLinearVelocity(Vec2 value) override { velocity = value; }
        Vec2 getTarget() const override { return target; }
        void setTarget(Vec2 value) override { target = value; }

        Vec2 velocity{1, 2};
        Vec2 target{3, 4};
    } joint;
    // The joint has no position, so x is passed over. Only the components named here change: the
    // velocity keeps its 2 and the target its 3.
    tweens.to(joint, {.x = 9, .vx = 10, .targetY = 20}).detach();
    // A node without a velocity passes over vx. The curve ends at parameter 600, the given 100
    // plus the 500 ms that the tween lasts.
    tweens.to(*node, {.vx = 9, .parametrizedCurve = {100, [](double t) { return Vec2{t, -t}; }}}).detach();
    advance(500);
    EXPECT_EQ(joint.velocity, (Vec2{10, 2}));
    EXPECT_EQ(joint.target, (Vec2{3, 20}));
    EXPECT_EQ(node->position(), (Vec2{600, -600}));
}

}  // namespace
}  // namespace qz::test
