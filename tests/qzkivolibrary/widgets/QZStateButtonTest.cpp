/*
 * Drives multi-state buttons by touch and reads the fixture's log to learn which state's button
 * answered. The helper show() stages a button with three states, each logging its own word on
 * release. The helper tapped() touches the place where they lie and drains the log into one
 * string, so each expectation sees only what happened since the last drain. The legacy toggle is
 * placed under the same point and so shares that helper.
 */
#include "qzkivolibrary/widgets/QZStateButton.hpp"

#include "qzkivolibrary/widgets/LegacyToggle.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

class QZStateButtonTest : public TouchFixture {
protected:
    /// States named false and true, then one without a name.
    QZStateButton& show(const QZStateButton::IndexOrState& initialState) {
        const auto look = [&](const std::string& name) {
            return ButtonParams{.style = ButtonStyle{"tile", "tile", sheet},
                                .callbacks = {.onRelease = note(name)}};
        };
        return *display().stage().insert(
            newStateButton(ui(), {.states = {{look("off"), false}, {look("on"), true}, {look("third")}},
                                  .initialState = initialState,
                                  .x = 50,
                                  .y = 50}));
    }

    std::string tapped() {
        tap({50, 50});
        return fmt::format("{}", fmt::join(takeLog(), " "));
    }
};

TEST_F(QZStateButtonTest, OnlyTheButtonOfTheCurrentStateReacts) {
    auto& button = show(false);
    EXPECT_EQ(tapped(), "off");
    button.setState(true);
    EXPECT_EQ(button.currentState(), QZStateButton::StateName(true));
    // Three states make 0 to 2 the valid indices, so -1, 3 and an unused name all miss. A miss is
    // ignored and "on" stays current, as the tap after the loop shows.
    for (const auto& unknown : std::vector<QZStateButton::IndexOrState>{-1, 3, "missing"}) {
        button.setState(unknown);
        EXPECT_EQ(button.getButtonForState(unknown), nullptr);
    }
    EXPECT_EQ(tapped(), "on");

    // The third state is current but has no name, so currentState() is empty here without meaning
    // that no state is current.
    button.setState(2);
    EXPECT_EQ(button.currentState(), std::nullopt);
    // Stepping wraps at both ends: from index 2 the next is 0, and the previous of 0 is 2 again.
    button.goToNextState();
    EXPECT_EQ(tapped(), "off");
    button.goToPreviousState();
    EXPECT_EQ(tapped(), "third");
    button.removeTouchListeners();
    EXPECT_EQ(tapped(), "");
}

TEST_F(QZStateButtonTest, AnUnknownInitialStateLeavesNoneCurrent) {
    auto& button = show("missing");
    EXPECT_EQ(button.currentStateButton(), nullptr);
    // With no state current, the step forward lands on the first state.
    button.goToNextState();
    EXPECT_EQ(tapped(), "off");
}

TEST_F(QZStateButtonTest, TheLabelBoxOfTheStyleWinsOverThatOfTheState) {
    const ButtonStyle plain{"tile", "tile", sheet};
    ButtonStyle narrow = plain;
    // A width in the style beats the state's own, so 30 wins over 80. The plain style sets none,
    // and its state keeps 80.
    narrow.labelStyle.labelWidth = 30;
    const auto button =
        newStateButton(ui(), {.states = {{{.style = narrow, .label = "A", .labelWidth = 80}},
                                         {{.style = plain, .label = "A", .labelWidth = 80}}}});
    EXPECT_EQ(button->getButtonForState(0)->label()->width(), 30);
    EXPECT_EQ(button->getButtonForState(1)->label()->width(), 80);
}

TEST_F(QZStateButtonTest, TheLegacyToggleCyclesOnEveryRelease) {
    const std::vector<LegacyButtonParams::Source> images(3, "dot.png");
    const auto toggle = newLegacyToggle(ui(), {.buttons = images,
                                               .buttonsOver = images,
                                               .onPressArray = {note("press")},
                                               .onReleaseArray = {note("first"), {}, note("third")},
                                               .defaultVisible = 0});
    display().stage().insert(toggle)->setPosition({47, 47});
    // Only the first button has a press callback and the second has no release callback, so its
    // tap logs nothing yet still advances the cycle. The fourth tap is back at the first.
    for (const auto* expected : {"press first", "", "third", "press first"}) EXPECT_EQ(tapped(), expected);
    EXPECT_THROW((void)newLegacyToggle(ui(), {.buttons = {"dot.png"}, .buttonsOver = images}),
                 AssertionError);
}

}  // namespace
}  // namespace qz::test
