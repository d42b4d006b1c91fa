/*
 * Takes an entity through its life: created, initialised, paused and resumed by signals on the
 * bus, then finished or restarted. Each callback writes a word into heard, and the tests compare
 * the list of words, which shows both the order and that nothing ran twice. Timers and transitions
 * started through the entity follow its state. Finishing is final unless it comes from the restart
 * signal.
 */
#include "qzkivolibrary/core/QZEntity.hpp"

#include <gmock/gmock.h>

#include "engine/display/Shapes.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The names must equal those given to EntitySignals in make(), since the entity is told its
// signals by name.
const Signal<> kPause{"pauseGame"};
const Signal<> kResume{"resumeGame"};
const Signal<> kRestart{"restartGame"};
const Signal<> kGameOver{"gameOver"};
const Signal<> kExit{"exitGame"};

struct QZEntityTest : LibraryFixture {
    std::shared_ptr<QZEntity> make() {
        // what is copied into the callback, but this is the fixture, so an entity must not be used
        // after its test has ended.
        const auto note = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
        return std::make_shared<QZEntity>(
            core(), EntitySignals{"pauseGame", "resumeGame", "restartGame", "gameOver", "exitGame"},
            EntityCallbacks{.onInit = note("init"),
                            .onPause = note("pause"),
                            .onResume = note("resume"),
                            .onFinish = note("finish")});
    }
    // Empties the list as it returns it, so each check sees what has happened since the last one.
    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

TEST_F(QZEntityTest, InitialisesOnceAndHearsTheGameUntilItIsOver) {
    const auto entity = make();
    bus().notify(kPause);
    EXPECT_THAT(takeHeard(), IsEmpty()) << "nothing is heard before init";
    entity->init();
    entity->init();
    EXPECT_THAT(takeHeard(), ElementsAre("init"));

    int fired = 0;
    entity->startTimer(500, [&] { ++fired; });
    const engine::NodePtr node = engine().display.create<engine::Rect>(engine::Size{10, 10});
    entity->improvedTransitions().startTransition(
        library().transitionImproved.to(*node, {.x = 100, .time = 1000}));
    bus().notify(kPause);
    // Twice the timer's delay passes during the pause, yet neither the timer nor the transition
    // moves on.
    advance(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->x(), 0) << "its transitions pause with it";
    bus().notify(kResume);
    advance(600);
    EXPECT_EQ(fired, 1);
    // 600 of 1000 ms have run, so x is about 60 of 100; the tolerance allows for time moving in
    // whole frames.
    EXPECT_NEAR(node->x(), 60, 2) << "and go on from where they were";

    // The first of these finishes the entity, and the rest must have no effect: one "finish", no
    // later "pause", no second "init".
    bus().notify(kGameOver);
    bus().notify(kExit);
    entity->finish();
    bus().notify(kPause);
    entity->init();
    EXPECT_THAT(takeHeard(), ElementsAre("pause", "resume", "finish"));
}

TEST_F(QZEntityTest, ARestartFinishesAndInitialisesAgain) {
    const auto entity = make();
    entity->init();
    int fired = 0;
    entity->startTimer(500, [&] { ++fired; });
    bus().notify(kRestart);
    advance(1000);
    EXPECT_EQ(fired, 0) << "finishing stops the timers";
    EXPECT_TRUE(entity->initialized());
    EXPECT_FALSE(entity->finished());
    // A single "pause" in the list shows that the restart left one registration, not the old one
    // beside a new one.
    bus().notify(kPause);
    EXPECT_THAT(takeHeard(), ElementsAre("init", "finish", "init", "pause"));

    // Unlike a restart, finishing before init ends the entity for good.
    const auto early = make();
    early->finish();
    early->init();
    EXPECT_THAT(takeHeard(), ElementsAre("finish")) << "finished before init, it never initialises";
}

TEST_F(QZEntityTest, ASignalLeftUnnamedStopsInitAndFinishWithTheBusAssertion) {
    const auto entity = std::make_shared<QZEntity>(
        core(), EntitySignals{"pauseGame", "resumeGame", "", "gameOver", "exitGame"},
        EntityCallbacks{.onInit = [this] { heard.emplace_back("init"); },
                        .onPause = [this] { heard.emplace_back("pause"); },
                        .onFinish = [this] { heard.emplace_back("finish"); }});
    // Returns the message of an AssertionError so that it can be compared whole. Any other
    // exception passes through and fails the test.
    const auto stops = [](const auto& call) {
        try {
            call();
        } catch (const AssertionError& error) {
            return std::string(error.what());
        }
        return std::string("no assertion");
    };
    const std::string assertion =
        "QZNotification :: register / deregister :: Error :: second parameter must be either a signal string "
        "or "
        "a listener definition table.";
    EXPECT_EQ(stops([&] { entity->init(); }), assertion);
    EXPECT_FALSE(entity->initialized());
    // Pause has a valid name and stands before the unnamed signal, yet it is not heard: a failed
    // init leaves no partial registration behind.
    bus().notify(kPause);
    bus().notify(Signal<>{""});
    EXPECT_EQ(stops([&] { entity->finish(); }), assertion);
    EXPECT_FALSE(entity->finished());
    EXPECT_THAT(takeHeard(), IsEmpty()) << "nothing was registered and no callback ran";
}

}  // namespace
}  // namespace qz::test
