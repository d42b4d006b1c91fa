/*
 * Shows buttons on a stage, touches them at chosen points and checks how they look and which hooks
 * they run. The basic button changes the colour and scale of its contents, the old one swaps
 * images, labels and extras, and the multi-state one swaps a whole look per state. The multi-state
 * button owns the only QZButton, and its looks just draw and supply hooks, which is why a finished
 * button is refused as a look.
 */
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/buttons/ButtonMultiState.hpp"
#include "qzkivolibrary/ui/buttons/ButtonOld.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kCenter{100, 100};

class ButtonLooksTest : public TouchFixture {
protected:
    template <class Button>
    Button& show(const std::shared_ptr<Button>& button) {
        // The stage keeps the button, so the returned reference stays valid after the caller's
        // pointer is gone.
        display().stage().insert(button)->setPosition(kCenter);
        return *button;
    }
    auto contents() {
        // Returns a factory rather than a rectangle, so that each button or look builds contents
        // of its own.
        return [this] { return newRect(40, 20); };
    }
};

TEST_F(ButtonLooksTest, ABasicButtonDarkensAndShrinksButKeepsItsTouchSize) {
    addBackdrop();
    auto& button = show(ButtonBasic::create(ui(), {.contents = contents(), .onRelease = note("release")}));
    press(kCenter);
    EXPECT_EQ(button.contents().fillColor(), Color::grey(0.75));
    EXPECT_EQ(button.contents().xScale(), 0.9);
    // The button spans 80 to 120 across, so 121 is just outside and the normal look comes back
    // although the finger is still down.
    moveTo({121, 100});
    EXPECT_EQ(button.contents().fillColor(), Color{});
    EXPECT_EQ(button.contents().xScale(), 1);
    moveTo(kCenter);
    // The shrunken contents reach only to 100 + 20 * 0.9 = 118. The release at 120 counts because
    // bounds are judged by the unshrunken size.
    moveTo({120, 100});
    lift({120, 100});
    EXPECT_EQ(log, Log{"release"});
}

TEST_F(ButtonLooksTest, ATwoImageButtonSwapsItsImagesLabelsAndExtras) {
    const auto up = newRect(2, 2);
    const auto down = newRect(2, 2);
    auto& button = show(ButtonOld::create(ui(), {.style = {.defaultImage = "corner",
                                                           .overImage = "tile",
                                                           .sheet = sheet,
                                                           .font = "Test",
                                                           .labelColor = {kRed, kBlue},
                                                           .labelYOffset = 1,
                                                           .pressedLabelXOffset = 2},
                                                 .label = "A",
                                                 .extraContent = {.normal = {up}, .over = {down, 3, 4}},
                                                 .onRelease = note("release")}));
    EXPECT_EQ(button.qzbutton.config.size, (engine::Size{30, 20}));
    // Index 0 is the label of the normal look and index 1 that of the pressed one. A reference
    // suffices, as setLabel below changes the texts in place.
    const auto& labels = button.labels();
    EXPECT_TRUE(labels[0]->isShowing() && up->isShowing() && !labels[1]->isShowing() && !down->isShowing());
    press(kCenter);
    EXPECT_TRUE(!labels[0]->isShowing() && !up->isShowing() && labels[1]->isShowing() && down->isShowing());
    // The general offset of 1 down also applies to the pressed label, and the pressed offset of 2
    // adds to it.
    EXPECT_EQ(labels[1]->position(), (Vec2{2, 1}));
    lift(kCenter);
    EXPECT_EQ(log, Log{"release"});

    button.setLabel("V");
    EXPECT_EQ(labels[0]->text() + labels[1]->text(), "VV");
}

TEST_F(ButtonLooksTest, WithoutPressedOnesTheLabelAndTheExtraShowInBothLooks) {
    const auto icon = newRect(2, 2);
    auto& button = show(ButtonOld::create(
        ui(), {.style = {"corner", "tile", sheet}, .label = "A", .extraContent = {.normal = {icon}}}));
    press(kCenter);
    // Asserted rather than expected, because the next line indexes the list. One label serves both
    // looks when no pressed variant is configured.
    ASSERT_EQ(button.labels().size(), 1U);
    EXPECT_TRUE(button.labels()[0]->isShowing() && icon->isShowing() && button.pressed().isShowing());
}

TEST_F(ButtonLooksTest, AToggleMayReplaceTheLookWhoseHookIsRunning) {
    using Toggle = ButtonMultiState<bool>;
    // Called for a state when its look is needed. No initial state is given below, and the first
    // tap switches to true, so the toggle begins at false.
    const Toggle::StateBuilder build = [&](Toggle& toggle) {
        const bool on = toggle.currentState();
        const auto flip = [this, &toggle, on](QZButton& button) {
            // Replaces the look that owns this very hook, so the captures used below must outlive
            // the look.
            toggle.setState(!on);
            // The finger is still down at this point, so the new look has to appear pressed from
            // the start.
            EXPECT_EQ(static_cast<ButtonBaseBasic&>(toggle.current()).contents().xScale(), 0.9);
            // The hook receives the toggle's own button, since a look has none.
            EXPECT_EQ(&button, &toggle.qzbutton);
            log.emplace_back(on ? "off" : "on");
        };
        // Only the toggle's onEvent may run. The look's own one would put "never" into the log.
        return std::make_shared<ButtonBaseBasic>(
            ui(), ButtonBasicConfig{.contents = contents(), .onRelease = flip, .onEvent = note("never")});
    };
    auto& toggle = show(Toggle::create(
        ui(),
        {.width = 40, .height = 20, .stateBuilders = {{true, build}, {false, build}}, .onEvent = note(".")}));

    tap(kCenter);
    EXPECT_TRUE(toggle.currentState());
    // The release that follows the hook reaches the new look and returns it to full size.
    EXPECT_EQ(static_cast<ButtonBaseBasic&>(toggle.current()).contents().xScale(), 1);
    step();
    tap(kCenter);
    // Each tap logs a dot for the press and one for the lift, and the lift's dot comes after its
    // release hook.
    EXPECT_EQ(log, (Log{".", "on", ".", ".", "off", "."}));
}

TEST_F(ButtonLooksTest, OfTwoBuildersGivenForOneStateTheFirstBuilds) {
    using Switch = ButtonMultiState<std::string>;
    const auto builder = [&](std::string name) -> Switch::StateBuilder {
        return [this, name](Switch&) {
            log.push_back(name);
            return std::make_shared<ButtonBaseBasic>(ui(), ButtonBasicConfig{.contents = contents()});
        };
    };
    // The initial state is built during creation, so the log already shows which builder was
    // chosen, and that it ran once.
    show(Switch::create(ui(), {.width = 40,
                               .height = 20,
                               .stateBuilders = {{"on", builder("first")}, {"on", builder("second")}},
                               .initialState = "on"}));
    EXPECT_EQ(log, Log{"first"});
}

TEST_F(ButtonLooksTest, AStateMustBeABase) {
    // ButtonBasic brings a touch handler of its own, unlike the ButtonBaseBasic that the other
    // builders return.
    const auto whole = [&](auto&) { return ButtonBasic::create(ui(), {.contents = contents()}); };
    EXPECT_THAT(
        [&] {
            // Creation itself has to throw, because it builds the look of the initial state.
            return ButtonMultiState<std::string>::create(
                ui(), {.stateBuilders = {{"locked", whole}}, .initialState = "locked"});
        },
        throwsMessage(
            "ERROR : QZWidget.ButtonMultiState : button state \"locked\" has a qzbutton field. Did you "
            "call i.e. ButtonSkeleton.new() instead of ButtonBaseSkeleton.new() ?"));
}

}  // namespace
}  // namespace qz::test
