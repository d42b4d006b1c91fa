/*
 * Runs a button through its cooldown on the fixture's clock and checks state and fill position
 * together. A call to delay() disables the button and starts the fill's sweep, and the end of the
 * sweep or restore() enables it again. With the default parameters the sweep takes about 1000 ms
 * and moves the fill from y -30 to -50, the picture's height of 20. The expected positions in
 * between follow from that.
 */
#include "qzkivolibrary/widgets/QZTimedButton.hpp"

#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using State = TimedButtonState;

class QZTimedButtonTest : public TouchFixture {
protected:
    /// The fill is the frame "tile", 30 by 20.
    QZTimedButton& show(TimedButtonParams params = {}) {
        params.enabledButtonParams = {.style = ButtonStyle{"corner", "corner", sheet},
                                      .callbacks = {.onRelease = note("tap")}};
        params.disabledButtonParams = {.style = ButtonStyle{"tile", "tile", sheet}};
        params.fillImage = frame("tile");
        params.fillMask = "dot.png";
        auto made = QZTimedButton::create(ui(), params);
        made->setPosition({100, 100});
        display().stage().insert(made);
        return *made;
    }
    Vec2 fill() { return button->fillImage().position(); }

    // Each test must set this from show() before it calls fill(), which dereferences it. It
    // doesn't own the button.
    QZTimedButton* button = nullptr;
};

TEST_F(QZTimedButtonTest, ACooldownSweepsTheFillAndEnablesTheButtonAtItsEnd) {
    button = &show();
    EXPECT_EQ(button->state(), State::Enabled);
    EXPECT_FALSE(button->fillGroup().isVisible());
    button->restore();
    EXPECT_EQ(button->state(), State::Enabled);

    button->delay();
    EXPECT_EQ(button->state(), State::Disabled);
    EXPECT_EQ(button->button().currentStateIndex(), 1U);
    EXPECT_TRUE(button->fillGroup().isVisible());
    EXPECT_EQ(fill(), (Vec2{0, -30})) << "one picture below its end";
    // A second delay() during a cooldown must not start the sweep anew: the button is still
    // disabled at 980 ms and enabled by 1020 ms, counted from the first call.
    button->delay();
    advance(500);
    EXPECT_NEAR(fill().y, -40, 1);
    advance(480);
    EXPECT_EQ(button->state(), State::Disabled);
    advance(40);
    EXPECT_EQ(button->state(), State::Enabled);
    EXPECT_EQ(fill(), (Vec2{0, -50}));
    EXPECT_EQ(button->button().currentStateIndex(), 0U);
    tap({100, 100});
    EXPECT_EQ(takeLog(), Log{"tap"});
}

TEST_F(QZTimedButtonTest, TheFillComesFromTheSideOfTheOrientation) {
    button = &show({.fillFinalOffsetX = 10, .fillFinalOffsetY = 0, .orientation = {1, 0}});
    // The start lies one picture back against the orientation: 30 wide gives x -30. It is not
    // reckoned from the final offsets, since x would then be 10 - 30 = -20, and y stays -50
    // although the final y is 0.
    EXPECT_EQ(button->initialPosition(), (Vec2{-30, -50}));
    EXPECT_EQ(button->finalPosition(), (Vec2{10, 0}));
}

TEST_F(QZTimedButtonTest, ARestoreEndsTheSweepSoThatTheNextCooldownRunsInFull) {
    button = &show();
    button->delay();
    advance(500);
    button->restore();
    EXPECT_EQ(button->state(), State::Enabled);
    button->delay();
    // This is 1200 ms after the first delay() but 700 ms into the second, so the first sweep's end
    // would have fallen inside this wait.
    advance(700);
    EXPECT_EQ(button->state(), State::Disabled) << "the old sweep's end must not restore it";
    EXPECT_NEAR(fill().y, -30 - 20 * 0.7, 1) << "one sweep moves the fill";
    advance(320);
    EXPECT_EQ(button->state(), State::Enabled);
}

TEST_F(QZTimedButtonTest, PauseHoldsTheSweepAndStopLeavesTheButtonDisabled) {
    button = &show();
    button->delay();
    advance(300);
    button->pause();
    const Vec2 held = fill();
    advance(2000);
    EXPECT_EQ(fill(), held);
    button->resume();
    advance(300);
    button->stop();
    advance(2000);
    EXPECT_EQ(button->state(), State::Disabled);
    // Only the 300 ms before the pause and the 300 ms after the resume count, which puts the fill
    // at -30 - 12 = -42. A stopped sweep never reaches its end, so it takes restore() to enable
    // the button.
    EXPECT_NEAR(fill().y, -30 - 20 * 0.6, 1);
    button->restore();
    EXPECT_EQ(button->state(), State::Enabled);
}

}  // namespace
}  // namespace qz::test
