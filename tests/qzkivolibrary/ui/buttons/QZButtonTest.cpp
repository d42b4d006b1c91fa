/*
 * Sends touches to a bare 40 by 20 button and checks the exact sequence of hooks. Touches pass
 * from the touch area into the button, which runs its graphics and action hooks and mutes the back
 * key while it follows a finger. The tests then disturb that path with a second finger,
 * deactivation, removal, a throwing hook and a global touch lock. The recurring check is that the
 * back key is free again however the touch ended.
 */
#include "qzkivolibrary/ui/buttons/QZButton.hpp"

#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;

constexpr Vec2 kInside{100, 100};
constexpr Vec2 kOutside{200, 100};

// The least that can carry a button. The group base is complete before qzbutton is built on it, so
// handing over *this is possible there.
class Pad final : public engine::Group {
public:
    Pad(const UiContext& ui, ButtonConfig config)
        : Group(ui.engine.display), qzbutton(ui, *this, std::move(config)) {}

    QZButton qzbutton;
};

class QZButtonTest : public TouchFixture {
protected:
    QZButtonTest() {
        pad =
            display()
                .create<Pad>(
                    ui(), ButtonConfig{.size = {40, 20},
                                       .graphics = {.pressed = note("pressed"), .released = note("released")},
                                       .action = {.onPress = note("onPress"),
                                                  .onDrag = note("onDrag"),
                                                  .onCrossToInBounds = note("in"),
                                                  .onCrossToOutBounds = note("out"),
                                                  .onReleaseInBounds = note("onRelease"),
                                                  .onReleaseOutBounds = note("onReleaseOut"),
                                                  .onCancel = note("onCancel")}})
                .get();
        // Centred here, the button spans 80 to 120 across and 90 to 110 down. The tests pick their
        // edge points from this.
        pad->setPosition(kInside);
    }

    QZButton& button() { return pad->qzbutton; }
    bool backKeyMuted() { return ui().backKey.isLocked(); }

    // Does not own the pad. A test that removes the pad must not use this afterwards unless it
    // holds a shared pointer.
    Pad* pad;
};

TEST_F(QZButtonTest, FollowsATouchOutAndBackIn) {
    // Marks the end of each touch event, so the log also shows which hooks ran for the same event.
    button().config.action.onEvent = [&](QZButton&, const engine::TouchEvent&) {
        log.emplace_back("|");
        return true;
    };
    press(kInside);
    EXPECT_TRUE(backKeyMuted());
    // The corner itself still counts as inside, and one unit further is outside.
    moveTo({120, 110});
    moveTo({121, 110});
    // False means that a touch is held but lies outside, while nullopt further down means that no
    // touch is held.
    EXPECT_EQ(button().getTouchState(), false);
    moveTo(kOutside);
    moveTo(kInside);
    lift(kInside);
    // An event that crosses the edge logs the crossing in place of onDrag. Moving on while outside
    // still counts as a drag.
    EXPECT_EQ(takeLog(), (Log{"pressed", "onPress", "|", "onDrag", "|", "released", "out", "|", "onDrag", "|",
                              "pressed", "in", "|", "onRelease", "released", "|"}));
    EXPECT_FALSE(backKeyMuted());
    EXPECT_EQ(button().getTouchState(), std::nullopt);
}

TEST_F(QZButtonTest, ATouchMaySlideOnOrLiftOutside) {
    press(kOutside);
    // Sliding onto the button starts a touch and logs onPress and onDrag for the same event.
    moveTo(kInside);
    moveTo(kOutside);
    lift(kOutside);
    EXPECT_EQ(takeLog(), (Log{"pressed", "onPress", "onDrag", "released", "out", "onReleaseOut"}));

    press(kOutside);
    // A lift alone starts nothing, so a finger that arrives only on lifting leaves no trace.
    lift(kInside);
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(QZButtonTest, IgnoresASecondFinger) {
    press(kInside, 1);
    log.clear();
    press(kInside, 2);
    lift(kInside, 2);
    // Names a finger that the button is not following, so the touch of finger 1 goes on.
    button().cancelTouch({.id = 2});
    EXPECT_EQ(takeLog(), Log{});
    button().cancelTouch();
    lift(kInside, 1);
    EXPECT_EQ(takeLog(), (Log{"onCancel", "released"}));
    EXPECT_FALSE(backKeyMuted());
}

TEST_F(QZButtonTest, BoundsFollowTheButtonAndItsTouchArea) {
    pad->setScale(2);
    // The offset scales with the pad: the centre moves 20 to 120 and the area spans 80 to 160
    // across and 80 to 120 down.
    button().setTouchAreaPosition({10, 0});
    EXPECT_TRUE(button().isInBounds({160, 120}));
    EXPECT_FALSE(button().isInBounds({79, 100}));
    // At zero scale the area shrinks to nothing and must contain no point at all.
    pad->setScale(0);
    EXPECT_FALSE(button().isInBounds(kOutside));
}

TEST_F(QZButtonTest, AnInactiveOrHiddenButtonTakesNoNewTouches) {
    addBackdrop();
    press(kInside);
    // Deactivating refuses new touches only. The one in progress still ends with its release
    // hooks.
    button().setActive(false);
    lift(kInside);
    tap(kInside);
    EXPECT_EQ(takeLog(), (Log{"pressed", "onPress", "onRelease", "released", "backdrop"}));

    ui().buttonDebug.setDebug(true);
    // Builds the touch area anew, now visible for debugging. Being visible does not make the
    // inactive button take touches, so the tap goes to the backdrop.
    button().setupInteraction();
    EXPECT_TRUE(button().touchArea().isVisible());
    tap(kInside);
    button().setActive(true);
    pad->setVisible(false);
    tap(kInside);
    EXPECT_EQ(takeLog(), (Log{"backdrop", "backdrop"}));
}

TEST_F(QZButtonTest, ReplacingTheAreaOrRemovingTheButtonFreesTheBackKeyWithoutAHook) {
    press(kInside);
    log.clear();
    // Replacing the area drops the touch silently: the back key is freed, but neither onCancel nor
    // released runs, and the later lift finds nothing to end.
    button().setupInteraction();
    EXPECT_FALSE(backKeyMuted());
    button().setActive(true);
    lift(kInside);
    EXPECT_EQ(takeLog(), Log{});

    press(kInside);
    log.clear();
    // Keeps the pad alive past its removal, so the freed back key is due to the removal and not to
    // the destructor.
    const auto stillReferred = engine::sharedFrom(*pad);
    pad->removeSelf();
    EXPECT_FALSE(backKeyMuted());
    lift(kInside);
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(QZButtonTest, AReleaseHookMayThrowOrRemoveItsButton) {
    // The exception goes to the error sink, and the button must still show its released look and
    // let go of the touch.
    button().config.action.onReleaseInBounds = [] { throw std::runtime_error("broken"); };
    tap(kInside);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("broken")));
    EXPECT_FALSE(backKeyMuted());
    EXPECT_EQ(button().getTouchState(), std::nullopt);
    EXPECT_EQ(takeLog(), (Log{"pressed", "onPress", "released"}));

    addBackdrop();
    // Removes the button in the middle of its own release. The released look is then skipped, and
    // the next tap falls through to the backdrop.
    button().config.action.onReleaseInBounds = [](QZButton& self) { self.button().removeSelf(); };
    tap(kInside);
    step();
    tap(kInside);
    EXPECT_EQ(takeLog(), (Log{"pressed", "onPress", "backdrop"}));
    EXPECT_FALSE(backKeyMuted());
}

TEST_F(QZButtonTest, TakesCopiedTouchesPastALockAndJudgesThemWhereTheyFell) {
    QZTouchLocker::lockGlobalTouch(display().stage(), core().screen);
    // A screen-wide rectangle receives the touches under the lock and hands each one straight to
    // the button's area.
    display()
        .create<engine::Rect>(core().screen.bounds())
        ->onTouch
        .listen([&](const engine::TouchEvent& event) {
            button().touchArea().dispatchTouch(event);
            return true;
        })
        .detach();
    // The copied touch reaches the area although it fell outside. Its position still decides, so
    // there is no press, only a release outside.
    tap(kOutside);
    tap(kInside);
    EXPECT_EQ(log, (Log{"onReleaseOut", "pressed", "onPress", "onRelease", "released"}));
}

}  // namespace
}  // namespace qz::test
