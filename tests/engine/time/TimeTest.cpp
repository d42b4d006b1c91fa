/*
 * Steps an engine frame by frame and checks when, in what order and how often timers, tweens,
 * frame listeners and application events call back. Several cases log words from their callbacks,
 * move time with step or stepFor and then compare the log. The easing case needs no engine and
 * calls the curves directly.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

#include "engine/display/NodeTween.hpp"
#include "engine/display/Shapes.hpp"
#include "support/EngineFixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

class TimeTest : public support::EngineFixture {
protected:
    // Each call appends its word and a space, so the log shows order and repetition, and expected
    // logs end with a space.
    std::function<void()> note(const std::string& word) {
        return [this, word] { log += word + ' '; };
    }
    Tween tween(const NodeValues& values, TweenParams params) {
        return engine.tweens.start(*node, tracksTo(*node, values), std::move(params));
    }

    std::string log;
    std::shared_ptr<Rect> node = display.create<Rect>(Size{10, 10});
};

TEST_F(TimeTest, TimersFireByDeadlineThenCreationAndNeverOnTheirOwnFrame) {
    const Timer late = engine.timers.after(10, note("late"));
    const Timer first = engine.timers.after(0, [&] {
        log += "first ";
        // Detached because a timer whose handle is dropped does not fire, as the discarded one
        // below shows. It is due at once, yet waits for the second step.
        engine.timers.after(0, note("next-frame")).detach();
    });
    const Timer second = engine.timers.after(0, note("second"));
    static_cast<void>(engine.timers.after(0, note("dropped")));
    EXPECT_EQ(log, "");

    engine.step();
    EXPECT_EQ(log, "first second late ");
    EXPECT_FALSE(late.active());
    engine.step();
    EXPECT_EQ(log, "first second late next-frame ");
}

TEST_F(TimeTest, RepeatingTimerKeepsItsRemainderOverAPauseAndDoesNotDrift) {
    std::vector<double> times;
    Timer timer = engine.timers.every(
        1000, [&] { times.push_back(engine.clock.frameTime()); }, 3);
    engine.stepFor(300);
    timer.pause();
    engine.stepFor(5000);
    timer.resume();
    // The pause comes 300 into the first 1000 and leaves 700. Resumed at 5300, the timer fires at
    // 6000, 7000 and 8000, and the count of 3 ends it although time runs on to 15300.
    engine.stepFor(10'000);
    EXPECT_THAT(times, ElementsAre(6000, 7000, 8000));
}

TEST_F(TimeTest, WhatThrowsIsReportedAndTheFrameGoesOn) {
    const auto fail = [](const char* message) {
        return [message](auto&&...) { throw std::runtime_error(message); };
    };
    const Timer timer = engine.timers.after(0, fail("timer"));
    const Tween failing = tween({.x = 1}, {.time = 0, .onComplete = fail("tween")});
    Handle listener = engine.onEnterFrame.listen(fail("frame"));
    const Timer survivor = engine.timers.every(0, note("tick"));

    engine.step();
    listener.reset();
    engine.step();
    // Two steps report each message just once: the one-shot timer and the tween are over, and the
    // listener was reset after the first step.
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre("timer", "tween", "frame"));
    EXPECT_EQ(log, "tick tick ");
}

TEST_F(TimeTest, TweenStartsFromTheValueAfterItsDelayAndEndsExactly) {
    const Tween move = tween({.x = 0.3}, {.time = 200,
                                          .delay = 100,
                                          .transition = easing::inQuad,
                                          .onStart = note("start"),
                                          .onComplete = note("complete")});
    engine.stepFor(50);
    node->setX(100.3);
    engine.stepFor(150);
    // At 200 the tween is 100 into its 200, where inQuad gives 0.5 * 0.5 = 0.25. It starts from
    // the 100.3 set during the delay, so x is 100.3 - 0.25 * 100 = 75.3.
    EXPECT_NEAR(node->x(), 75.3, 1e-9);
    EXPECT_EQ(log, "start ");
    engine.stepFor(100);
    EXPECT_EQ(node->x(), 0.3);
    EXPECT_EQ(log, "start complete ");
}

TEST_F(TimeTest, TweenPausesRepeatsAndRunsBackFromAValue) {
    Tween back = engine.tweens.start(*node, tracksFrom(*node, {.y = 40, .delta = true}),
                                     {.time = 100, .iterations = 2});
    EXPECT_EQ(node->y(), 40);
    engine.stepFor(150);
    back.pause();
    engine.stepFor(500);
    // At 150 the second run of 100 is half done, so y is halfway from 40 back to 0; the 500 spent
    // paused do not count.
    EXPECT_NEAR(node->y(), 20, 1e-9);
    back.resume();
    engine.stepFor(50);
    EXPECT_EQ(node->y(), 0);
    EXPECT_FALSE(back.active());
}

TEST_F(TimeTest, CancellingCallsOnCancelOnceButRemovalCallsNothing) {
    // Declared before it is assigned because onCancel captures it by reference and cancels it
    // again from within.
    Tween cancelled;
    cancelled = tween({.x = 9}, {.onComplete = note("complete"), .onCancel = [&] {
                                     log += "cancel ";
                                     cancelled.cancel();
                                 }});
    cancelled.cancel();
    EXPECT_EQ(log, "cancel ");

    Tween orphan = tween({.x = 9}, {.onComplete = note("complete"), .onCancel = note("cancel")});
    std::exchange(node, nullptr)->removeSelf();
    engine.stepFor(1000);
    orphan.cancel();
    EXPECT_EQ(log, "cancel ");
}

TEST(Easing, CurvesPassThroughKnownPoints) {
    const std::vector<std::tuple<Easing, double, double>> cases{{easing::linear, 0.25, 0.25},
                                                                {easing::outQuad, 0.5, 0.75},
                                                                {easing::inOutCubic, 0.25, 0.0625},
                                                                {easing::outInQuad, 0.75, 0.625},
                                                                {easing::outBack, 0.5, 1.0877},
                                                                {easing::outBounce, 0.5, 0.7656},
                                                                {easing::outElastic, 0.15, 1.3536},
                                                                {easing::inExpo, 0, 0},
                                                                {easing::outExpo, 1, 1}};
    for (const auto& [ease, at, expected] : cases) {
        // The arguments are elapsed time, duration, start and change: outQuad at 0.5 is ease(100,
        // 200, 10, 2) = 10 + 2 * 0.75 = 11.5.
        EXPECT_NEAR(ease(at * 200, 200, 10, 2), 10 + 2 * expected, 1e-3) << at << " to " << expected;
    }
}

TEST_F(TimeTest, ApplicationEventsThatChangeNothingAreDropped) {
    using enum ApplicationEvent;
    std::vector<ApplicationEvent> seen;
    const Handle listener =
        engine.onApplication.listen([&](ApplicationEvent event) { seen.push_back(event); });
    // Resume after Start, the repeated Suspend and Exit, and the Suspend after Exit change
    // nothing, so four of the eight get through.
    for (const auto event : {Start, Resume, Suspend, Suspend, Resume, Exit, Exit, Suspend})
        engine.notify(event);
    EXPECT_THAT(seen, ElementsAre(Start, Suspend, Resume, Exit));
}

}  // namespace
}  // namespace engine
