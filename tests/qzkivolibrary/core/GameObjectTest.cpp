/*
 * Checks how linked game objects pass start, pause, resume and stop to one another, and how
 * timers, tweens and listeners tied to an object follow those states. The probes write their hooks
 * and their own destruction into one shared log, whose entries the tests compare. Much of the rest
 * concerns lifetime: links do not own, so objects may vanish between or during transitions, and a
 * callback may drop the last owner of the object that runs it.
 */
#include "qzkivolibrary/core/GameObject.hpp"

#include <gmock/gmock.h>

#include "engine/display/Group.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

class Probe : public engine::Group, public GameObject {
public:
    Probe(const CoreContext& core, Log& log, std::string name, GameObjectNotifications notifications = {})
        : Group(core.engine.display),
          GameObject(core, std::move(notifications)),
          log_(log),
          name_(std::move(name)) {}
    ~Probe() override { log_.push_back(name_ + " freed"); }

    std::function<void()> duringStart;
    std::function<void()> duringStop;

private:
    void note(const char* hook, const std::function<void()>& action = {}) {
        // The action runs before the entry is written, so what it causes at once is logged ahead
        // of the hook, and if it throws the hook leaves no entry.
        if (action) action();
        log_.push_back(name_ + hook);
    }
    void onStart() override { note(" start", duringStart); }
    void onPause() override { note(" pause"); }
    void onResume() override { note(" resume"); }
    void onStop() override { note(" stop", duringStop); }

    Log& log_;
    std::string name_;
};

class GameObjectTest : public LibraryFixture {
protected:
    std::shared_ptr<Probe> make(std::string name, GameObjectNotifications notifications = {}) {
        return std::make_shared<Probe>(core(), log, std::move(name), std::move(notifications));
    }
    Log taken() { return std::exchange(log, {}); }
    void TearDown() override { step(); }  // the display lets go of removed probes

    // Declared before the probes and so destroyed after them, because a probe still writes to it
    // from its destructor.
    Log log;
    std::shared_ptr<Probe> parent = make("parent");
    std::shared_ptr<Probe> child = make("child");
};

TEST_F(GameObjectTest, StartsParentsFirstAndStopsChildrenFirst) {
    parent->gameObject_insert(*child);
    parent->gameObject_pause();
    parent->gameObject_stop();
    parent->gameObject_start();
    parent->gameObject_start();
    parent->gameObject_resume();
    // The pause and stop before the start, the second start and the resume of a running object all
    // change nothing.
    EXPECT_THAT(taken(), ElementsAre("parent start", "child start"));

    parent->gameObject_pause();
    EXPECT_THAT(taken(), ElementsAre("child pause", "parent pause"));
    parent->gameObject_stop();
    // A paused tree is resumed as a whole before the stop runs through it.
    EXPECT_THAT(taken(), ElementsAre("parent resume", "child resume", "child stop", "parent stop"));
    EXPECT_EQ(child->gameObject_state(), LifeState::Dead);
}

TEST_F(GameObjectTest, InsertingBringsTheChildToTheParentsState) {
    parent->gameObject_start();
    parent->gameObject_pause();
    taken();
    // With noAutoSync the child is linked but keeps its state; inserting it again without the flag
    // replays what it missed.
    parent->gameObject_insert(*child, {.noAutoSync = true});
    EXPECT_THAT(taken(), IsEmpty());
    parent->gameObject_insert(*child);
    EXPECT_THAT(taken(), ElementsAre("child start", "child pause"));

    GameObject other(core());
    other.gameObject_start();
    // Moves the child from parent to other, which is running, so the child resumes. The stop of
    // parent then passes it by, until inserting it into the stopped parent stops it too.
    other.gameObject_insert(*child);
    parent->gameObject_stop();
    EXPECT_THAT(taken(), ElementsAre("child resume", "parent resume", "parent stop"));
    parent->gameObject_insert(*child);
    EXPECT_THAT(taken(), ElementsAre("child stop"));
}

TEST_F(GameObjectTest, LinksOwnNothingAndWarnWhenMissing) {
    parent->gameObject_insert(*child);
    // Frees the parent while the child is still linked to it; the child must then find no parent
    // rather than a dangling one.
    parent.reset();
    EXPECT_EQ(printedBy([&] { child->gameObject_removeSelf(); }),
              "WARNING : QZGameObject : removeSelf - no parent\n");

    GameObject other(core());
    EXPECT_EQ(printedBy([&] { other.gameObject_remove(*child); }),
              "WARNING : QZGameObject : remove - no such child\n");
    other.gameObject_insert(*child);
    child.reset();
    other.gameObject_start();
    EXPECT_THAT(taken(), ElementsAre("parent freed", "child freed"));
}

TEST_F(GameObjectTest, AnInputFromItsOwnHookWaitsForTheTransition) {
    parent->duringStart = [&] {
        // Both inputs come while the start is under way and wait for it: the child starts with the
        // parent, and only then does the stop run through both.
        parent->gameObject_insert(*child);
        parent->gameObject_stop();
    };
    parent->gameObject_start();
    EXPECT_THAT(taken(), ElementsAre("parent start", "child start", "child stop", "parent stop"));
}

TEST_F(GameObjectTest, ChildrenMayBeAddedFreedAndRemovedFromTheDisplayMeanwhile) {
    auto doomed = make("doomed");
    const auto late = make("late");
    parent->gameObject_insert(*child);
    parent->gameObject_insert(*doomed);
    child->duringStart = [&] {
        // Freed from within the hook of child, so its entry precedes child start, and the walk
        // must pass over it. The probe inserted next is still started by the same walk.
        doomed.reset();
        parent->gameObject_insert(*late);
    };
    parent->gameObject_start();
    EXPECT_THAT(taken(), ElementsAre("parent start", "doomed freed", "child start", "late start"));

    // Leaves the display group but not the game object's links, so the stop still reaches the
    // child.
    child->removeSelf();
    parent->gameObject_stop();
    EXPECT_THAT(taken(), ElementsAre("child stop", "late stop", "parent stop"));
}

TEST_F(GameObjectTest, AFailedHookReachesTheCallerAndTheObjectStillWorks) {
    parent->duringStart = [] { throw std::runtime_error("no"); };
    EXPECT_THROW(parent->gameObject_start(), std::runtime_error);
    parent->duringStart = {};
    // The failed start must not leave the object stuck in its transition, or this second start
    // would have no effect.
    parent->gameObject_start();
    EXPECT_EQ(parent->gameObject_state(), LifeState::Alive);
}

TEST_F(GameObjectTest, SignalsPauseResumeAndStopItFromAfar) {
    const GameObjectNotifications signals{.pause = "hold", .resume = "go", .stop = "end"};
    const auto a = make("a", signals);
    const auto b = make("b", signals);
    a->gameObject_start();
    b->gameObject_start();
    taken();
    // Words that do not fit the current state are ignored: the first go, the second hold and the
    // hold after end. That leaves three entries for each probe.
    for (const char* word : {"go", "hold", "hold", "go", "end", "hold"})
        bus().notify(Signal<void(int)>{word}, 1);
    EXPECT_THAT(taken(), testing::UnorderedElementsAre("a pause", "b pause", "a resume", "b resume", "a stop",
                                                       "b stop"));
}

TEST_F(GameObjectTest, TimersTweensAndListenersFollowTheLifeCycle) {
    parent->gameObject_start();
    parent->startTimer(
        150, [&] { log.push_back("timer"); }, kEndless);
    parent->transitionTo(*child, {.x = 100}, {.time = 1000, .onCancel = [&] { log.push_back("cancelled"); }});
    parent->improvedTransitions().startTransition(
        core().transitionImproved.to(*child, {.y = 100, .time = 1000}));
    parent->listenUntilStop(Signal<>{"ping"}, [&] { log.push_back("ping"); });

    advance(100);
    parent->gameObject_pause();
    advance(5000);
    parent->gameObject_resume();
    advance(100);
    bus().notify(Signal<>{"ping"});
    parent->gameObject_stop();
    advance(5000);
    bus().notify(Signal<>{"ping"});

    // The paused 5000 ms do not count, so 100 + 100 of 1000 ms have run and each axis is 1/5 of
    // the way to 100.
    EXPECT_NEAR(child->x(), 20, 1e-6);
    EXPECT_NEAR(child->y(), 20, 1e-6);
    // The timer fires once, at 150 ms of running time, as the stop comes at 200, before a second
    // round at 300. The second ping comes after the stop and is unheard.
    EXPECT_THAT(taken(), ElementsAre("parent start", "parent pause", "parent resume", "timer", "ping",
                                     "parent stop", "cancelled"));
}

TEST_F(GameObjectTest, OutlivesEveryCallbackThatDropsItsLastOwner) {
    const auto drop = [&] {
        parent.reset();
        // Runs with the last owner already gone; if the object were freed at once, parent freed
        // would be logged first.
        log.push_back("returned");
    };
    const std::vector<std::function<void(Probe&)>> ways{
        [&](Probe& probe) { probe.startTimer(0, drop); },
        [&](Probe& probe) { probe.transitionTo(*child, {}, {.time = 0, .onComplete = drop}); },
        [&](Probe& probe) {
            probe.improvedTransitions().startTransition(
                core().transitionImproved.to(*child, {.onStart = drop}));
        },
        [&](Probe& probe) { probe.listenUntilStop(Signal<>{"drop"}, drop); },
    };
    for (const auto& arrange : ways) {
        parent = make("parent");
        arrange(*parent);
        // In the first round the assignment above frees the fixture's own parent, and that entry
        // must not count.
        taken();
        step();
        bus().notify(Signal<>{"drop"});
        EXPECT_THAT(taken(), ElementsAre("returned", "parent freed"));
    }
}

}  // namespace
}  // namespace qz::test
