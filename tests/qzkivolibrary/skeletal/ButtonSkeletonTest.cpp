/*
 * Drives skeleton-based buttons through touches and life-cycle calls and checks which animation
 * shows. The fixture writes a rig file and prepares one shared `look` that a test may alter before
 * it creates the button. Touches and elapsed time then move the button from one animation to the
 * next, while callbacks leave their names in `log`.
 */
#include "qzkivolibrary/skeletal/ButtonSkeleton.hpp"

#include "qzkivolibrary/ui/buttons/ButtonMultiState.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

class ButtonSkeletonTest : public TouchFixture {
protected:
    // The braces are doubled for fmt, and {0} puts the same 0.1-second animation under all four
    // names.
    ButtonSkeletonTest() {
        writeResource(
            "button.json",
            fmt::format(R"({{"skeleton": {{"width": 160, "height": 80}}, "bones": [{{"name": "b"}}],
            "animations": {{"pressing": {0}, "pressed": {0}, "releasing": {0}, "released": {0}}}}})",
                        R"({"bones": {"b": {"translate": [{"time": 0}, {"time": 0.1, "x": 4}]}}})"));
    }

    // Gives an empty string when nothing plays in "general", which is how a finished animation
    // shows.
    static std::string playing(const ButtonBaseSkeleton& look) {
        const TrackEntry* entry = look.skeleton().getCurrentAnimationData("general");
        return entry != nullptr ? entry->animation.name() : "";
    }

    ButtonSkeletonConfig look{.skeleton = {.json = "button.json"},
                              .action = {.onReleaseInBounds = note("release")}};
};

TEST_F(ButtonSkeletonTest, PlaysEachTransitionOnceAndThenLoops) {
    const auto button = display().create<ButtonSkeleton>(library().skeletal, look);
    // The file's 160 by 80 arrives at a quarter of its size.
    EXPECT_EQ(button->qzbutton.config.size, (engine::Size{40, 20}));
    button->gameObject_start();
    EXPECT_EQ(playing(*button), "released");
    press({5, 5});
    EXPECT_EQ(playing(*button), "pressing");
    // Long enough for the 0.1-second "pressing" to end, so the looping "pressed" has taken over.
    advance(600);
    EXPECT_EQ(playing(*button), "pressed");
    lift({5, 5});
    EXPECT_EQ(playing(*button), "releasing");
    advance(600);
    EXPECT_EQ(playing(*button), "released");
    EXPECT_EQ(log, Log{"release"});
}

TEST_F(ButtonSkeletonTest, APressedAnimationThatMustNotLoopEnds) {
    look.dontLoopPressed = true;
    const auto button = display().create<ButtonSkeleton>(library().skeletal, look);
    button->gameObject_start();
    press({5, 5});
    advance(600);
    EXPECT_EQ(playing(*button), "");
}

TEST_F(ButtonSkeletonTest, AsAStateItFollowsTheLifeCycleOfTheButton) {
    enum class State { Locked, Unlocked };
    look.gameObjectCallbacks = {.onStart = note("start"), .onPause = note("pause"), .onStop = note("stop")};
    const auto build = [&](auto&) { return std::make_shared<ButtonBaseSkeleton>(library().skeletal, look); };
    const auto button = display().stage().insert(ButtonMultiState<State>::create(
        ui(),
        {.width = 40, .height = 20, .stateBuilders = {{State::Locked, build}, {State::Unlocked, build}}}));
    // Building the states must not start either of them.
    EXPECT_EQ(takeLog(), Log{});
    button->gameObject_start();
    button->gameObject_pause();
    // The button is paused, so the new state is started and then paused to match, after the old
    // one has stopped.
    button->setState(State::Unlocked);
    EXPECT_EQ(log, (Log{"start", "pause", "stop", "start", "pause"}));
}

}  // namespace
}  // namespace qz::test
