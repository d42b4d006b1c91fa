/*
 * Checks what findButtons and startedScreenPaths report about a running interface. A button should
 * be listed when a tap at its reported point would reach it, so the test taps those points and
 * compares the callbacks; locks and covering overlays change the answer. A button is labelled with
 * its text if it has one, otherwise with its frame name.
 */
#include "qzkivolibrary/ui/screens/Inspection.hpp"

#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/buttons/StyledButtons.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/screens/QZDefaultContent.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

// Covers the 480 by 320 screen and claims every touch on it, but names through relayTarget a node
// that it lets touches through to. With no target, it hides all the buttons beneath it from the
// search.
class Overlay final : public engine::Group, public TouchRelay {
public:
    explicit Overlay(engine::Display& display) : Group(display) {
        add<engine::Rect>(engine::Box{0, 0, 480, 320});
        onTouch.listen([](const engine::TouchEvent&) { return true; }).detach();
    }
    [[nodiscard]] const Node* relayTarget() const override { return target; }

    const Node* target = nullptr;
};

class InspectionTest : public TouchFixture {
protected:
    std::shared_ptr<ButtonBasic> addButton(const std::string& frameName, engine::Vec2 position) {
        auto button = display().stage().insert(ButtonBasic::create(
            ui(),
            {.contents = [&] { return style().newImage(frame(frameName)); }, .onRelease = note(frameName)}));
        button->setPosition(position);
        return button;
    }

    Log labels() {
        Log found;
        for (const auto& button : findButtons(ui())) found.push_back(button.label);
        return found;
    }
};

TEST_F(InspectionTest, ListsTheButtonsThatATapReaches) {
    const auto plain = addButton("tile", {50, 50});
    addButton("tile", {100, 50})->insert(style().newText({.label = "AV", .style = textStyle}));
    // The button at -3 is partly off the screen and still counts, so its reported point must lie
    // on the visible part. The four that follow are not alike: one is fully outside, one
    // invisible, one inactive, and the widget is an ordinary reachable button.
    addButton("corner", {-3, 50});
    addButton("tile", {-100, 50});
    addButton("tile", {150, 50})->setVisible(false);
    addButton("tile", {200, 50})->qzbutton.setActive(false);
    const auto widget = display().stage().insert(
        newButton(ui(), {.style = ButtonStyle{"tile", "corner", sheet}, .label = "OK", .x = 250, .y = 50}));
    EXPECT_EQ(labels(), (Log{"tile", "AV", "corner", "OK"}));
    // The second button is listed as "AV" but its callback logs its frame name, "tile". The widget
    // has no callback, so four taps leave three entries.
    for (const auto& button : findButtons(ui())) tap(button.point);
    EXPECT_EQ(log, (Log{"tile", "tile", "corner"}));

    widget->setEnabled(false);
    EXPECT_EQ(labels(), (Log{"tile", "AV", "corner"}));

    // The lock covers the whole stage, so nothing is listed until the overlay, created after it,
    // names a target; then that one button alone is found.
    QZTouchLocker::lockGlobalTouch(display().stage(), core().screen);
    EXPECT_EQ(labels(), Log{});
    const auto overlay = display().create<Overlay>();
    EXPECT_EQ(labels(), Log{});
    overlay->target = &plain->qzbutton.touchArea();
    EXPECT_EQ(labels(), Log{"tile"});
}

TEST_F(InspectionTest, ListsOnlyStartedScreens) {
    const auto stack = display().create<QZContentStack>(ui());
    stack->pushContentAndStart<QZDefaultContent>();
    // This screen is pushed but not started, so the single path below belongs to the first one.
    stack->pushContent<QZDefaultContent>();
    EXPECT_EQ(startedScreenPaths(ui()), Log{"qzkivolibrary.QZDefaultContent"});
}

}  // namespace
}  // namespace qz::test
