/*
 * Drives a small state machine and a tracker set, and compares what they report with an exact
 * expected order. The fixture's callbacks write to one shared log, so the position of an entry
 * shows when an exit, a transition action or an entry ran. Separate tests cover lifetime: an owner
 * released in the middle of a transition, and a tracker destroyed while still registered.
 */
#include "qzkivolibrary/core/StateMachine.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZTracker.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;

enum class Input { Go, Back, Stay, Nowhere };

class StateMachineTest : public testing::Test {
protected:
    std::function<void(int)> noting(const char* what) {
        // Only the pointer is captured, so what must outlive the machine; string literals do.
        return [this, what](int parameter) { log.push_back(fmt::format("{} {}", what, parameter)); };
    }

    std::vector<std::string> log;
    // Calling an empty std::function throws, so a lambda that does nothing stands here for tests
    // that send Go without setting it.
    std::function<void()> duringGo = [] {};
    StateMachine<char, Input, int> machine{{
        .initialState = 'A',
        .initialParameters = 9,
        .states = {{'A',
                    {.onEnter = noting("enter A"),
                     .onExit = noting("exit A"),
                     .transitionTable = {{Input::Go, 'B',
                                          [this](int, char from, char to) {
                                              // The three chars form one string. "AAB" shows that
                                              // state() still answers A while the action runs,
                                              // after onExit and before B is entered.
                                              log.push_back({from, machine.state(), to});
                                              duringGo();
                                          }},
                                         {Input::Nowhere, 'Z'}}}},
                   {'B',
                    {.onEnter = noting("enter B"),
                     .transitionTable = {{Input::Stay, 'B'}, {Input::Back, 'A'}}}}},
    }};
};

TEST_F(StateMachineTest, InputsFedDuringATransitionWaitAndMeetTheStateOfTheirTurn) {
    std::vector<bool> onTransition;
    duringGo = [&] {
        onTransition.push_back(machine.machineIsOnTransition());
        machine.transitionWithInput(Input::Go, 2);
        machine.transitionWithInput(Input::Stay, 3);
        machine.transitionWithInput(Input::Back, 4);
    };
    machine.transitionWithInput(Input::Back, 0);
    machine.transitionWithInput(Input::Go, 1);
    // Back 0 has no entry in A and leaves no trace. Go 1 runs the action, which queues three
    // inputs. Once B is entered, Go 2 finds no entry there and is dropped, Stay 3 enters B again,
    // and Back 4 enters A. B has no onExit, so nothing is logged on leaving it.
    EXPECT_THAT(log, ElementsAre("exit A 1", "AAB", "enter B 1", "enter B 3", "enter A 4"));
    EXPECT_THAT(onTransition, ElementsAre(true));
    EXPECT_FALSE(machine.machineIsOnTransition()) << "once the queue is done";
}

TEST_F(StateMachineTest, ResettingLeavesAndEntersTheInitialState) {
    machine.enterState();
    machine.resetState();
    // A plain enterState passes 0, while a reset passes initialParameters, here 9, to both the
    // exit and the entry.
    EXPECT_THAT(log, ElementsAre("enter A 0", "exit A 9", "enter A 9"));
}

TEST_F(StateMachineTest, GoesOnAfterAnError) {
    // Nowhere leads to 'Z', which has no entry among the states.
    EXPECT_THROW(machine.transitionWithInput(Input::Nowhere), AssertionError);
    machine.transitionWithInput(Input::Go);
    EXPECT_EQ(machine.state(), 'B');
}

TEST(StateMachine, KeepsItsOwnerAliveThroughATransition) {
    struct Owner : engine::Object {
        explicit Owner(std::function<void()> onExit)
            : machine({.states = {{0, {.onExit = std::move(onExit), .transitionTable = {{Input::Go, 0}}}}}},
                      this) {}
        StateMachine<int, Input> machine;
    };
    std::shared_ptr<Owner> owner;
    std::weak_ptr<Owner> watcher;
    // The assignment runs from right to left, so owner holds the object before watcher observes
    // it.
    watcher = owner = std::make_shared<Owner>([&] {
        // This drops the last reference outside the machine while its own onExit is running; the
        // object may go only after the transition returns.
        owner.reset();
        EXPECT_FALSE(watcher.expired());
    });
    owner->machine.transitionWithInput(Input::Go);
    EXPECT_TRUE(watcher.expired());
}

TEST(QZTracker, HoldsTrackersWeaklyAndRefusesMisuseInDebugBuilds) {
    ConfigQZ config;
    QZTracker tracked(config);
    const engine::Object x;
    auto y = std::make_unique<engine::Object>();
    tracked.track(x);
    tracked.track(x);
    tracked.track(*y);
    // One untrack undoes both calls of track(x), so trackers are not counted. The set stays
    // tracked through y alone.
    tracked.untrack(x);
    EXPECT_TRUE(tracked.isTracked());
    EXPECT_FALSE(tracked.isTrackedBy(x));

    // The tracker was built before this change and still obeys it, so it reads the flag at each
    // call.
    config.debug = true;
    EXPECT_THROW(tracked.track(*y), AssertionError);
    EXPECT_THROW(tracked.untrack(x), AssertionError);
    // No untrack is needed: a destroyed tracker drops out by itself.
    y.reset();
    EXPECT_FALSE(tracked.isTracked());
}

}  // namespace
}  // namespace qz::test
