/*
 * Puts simulated fingers on a QZDPad and reads back a text log of its bus events, together with
 * the look of its buttons. show() builds the pad on the stage and stores it in pad, which the
 * listener from SetUp compares with the target of an event; events sent by a button rather than by
 * the pad are marked "(button)", and in these tests those are the hold repeats. Tests therefore
 * call show() first, then touch, then compare takeLog(), which also empties the log for the next
 * step.
 */
#include "qzkivolibrary/kits/QZDPad.hpp"

#include <fmt/format.h>

#include "engine/display/Shapes.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using Direction = DPadDirection;

/// Each button is the frame "tile", 30 by 20, at 30 from the centre: the pad is 90 by 80 round (200, 200).
class QZDPadTest : public TouchFixture {
protected:
    void SetUp() override {
        listening = bus().registerListener(kDPadEvent, [this](const DPadEvent& event) {
            std::string entry = fmt::format("{} {}", dPadPhaseName(event.phase), event.button);
            if (event.target != pad) entry += " (button)";
            log.push_back(entry);
        });
    }
    QZDPad& show(DPadParams params = {}) {
        // The order left, up, right, down is the order of params.buttons, and offsets are from the
        // pad's centre. Half a tile past 30 gives 45 across and 40 down, hence 90 by 80.
        const std::array<Vec2, 4> offsets{Vec2{-30, 0}, Vec2{0, -30}, Vec2{30, 0}, Vec2{0, 30}};
        for (std::size_t i = 0; i < 4; ++i) {
            auto& button = params.buttons.at(i);
            button.sheet = sheet;
            button.defaultImageName = "tile";
            button.overImageName = "corner";
            button.xButtonOffset = offsets.at(i).x;
            button.yButtonOffset = offsets.at(i).y;
        }
        params.position = Vec2{200, 200};
        auto made = QZDPad::create(ui(), params);
        display().stage().insert(made);
        // The local handle ends with this function, so pad and the returned reference rely on the
        // stage to keep the node.
        pad = made.get();
        return *made;
    }
    // A call also checks the look against the state: child 1 is opaque while pressed, child 0
    // while released, and the other is fully transparent.
    bool shownPressed(Direction direction) {
        const DPadButton& button = pad->button(direction);
        EXPECT_EQ(button.children().at(1)->alpha(), button.pressed() ? 1 : 0);
        EXPECT_EQ(button.children().at(0)->alpha(), button.pressed() ? 0 : 1);
        return button.pressed();
    }

    QZDPad* pad = nullptr;
    Subscription listening;
};

TEST_F(QZDPadTest, AFingerSelectsTheDirectionOfItsTriangleAndSlidesToAnother) {
    show();
    EXPECT_EQ(pad->localBounds()->size(), (engine::Size{90, 80}));
    press({200, 170});
    EXPECT_TRUE(shownPressed(Direction::Up));
    moveTo({201, 170});
    moveTo({235, 200});
    EXPECT_FALSE(shownPressed(Direction::Up));
    EXPECT_TRUE(shownPressed(Direction::Right));
    // The picture has two pixels to a stage unit: (470, 400) is the point (235, 200), where the
    // finger lies.
    const auto shown = picture(display(), "dpad-right-pressed");
    EXPECT_EQ(shown.at(470, 400).r, 255) << "the pressed look of the right button";
    EXPECT_EQ(shown.at(486, 400).g, 0) << "over the released one, now hidden";
    EXPECT_EQ(shown.at(400, 340).g, 255) << "up, released";
    lift({235, 200});
    EXPECT_FALSE(shownPressed(Direction::Right));
    EXPECT_EQ(takeLog(), (Log{"pressed kDPadUp", "moved kDPadUp", "released kDPadUp", "pressed kDPadRight",
                              "released kDPadRight"}));

    struct Case {
        Vec2 point;
        Direction direction;
    };
    // Ties go to up, then right, then down: the diagonals and the centre are shared.
    for (const Case& c : {Case{{222.5, 180}, Direction::Up}, Case{{200, 200}, Direction::Up},
                          Case{{222.5, 220}, Direction::Right}, Case{{177.5, 220}, Direction::Down},
                          Case{{160, 200}, Direction::Left}, Case{{200, 239}, Direction::Down}}) {
        EXPECT_EQ(pad->buttonAt(c.point), &pad->button(c.direction)) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(pad->buttonAt({300, 200}), nullptr);
}

TEST_F(QZDPadTest, PaddingWidensTheTouchAreaAndAFingerFromOutsidePressesOnArrival) {
    show({.padding = 20});
    EXPECT_EQ(pad->touchArea().localBounds()->size(), (engine::Size{130, 120}));
    press({200, 145});
    EXPECT_EQ(takeLog(), Log{"pressed kDPadUp"}) << "15 beyond the buttons, in the margin";
    lift({200, 145});
    takeLog();

    // The finger lands outside the padded area, and the pad still takes it once it slides in.
    press({450, 300}, 1);
    moveTo({150, 200}, 1);
    EXPECT_TRUE(shownPressed(Direction::Left));
    moveTo({450, 300}, 1);
    EXPECT_TRUE(shownPressed(Direction::Left)) << "leaving the pad keeps the button held";
    lift({450, 300}, 1);
    EXPECT_EQ(takeLog(), (Log{"pressed kDPadLeft", "released kDPadLeft"}));
}

TEST_F(QZDPadTest, AHeldButtonRepeatsAfterTheDelayAndTheLastPressedOneRepeats) {
    show({.holdDelayTime = 300});
    press({200, 170});
    advance(360);
    EXPECT_EQ(takeLog(), Log{"pressed kDPadUp"});
    advance(40);
    EXPECT_EQ(takeLog(), Log{"pressed kDPadUp (button)"}) << "375 ms after the touch";
    // By the end of this step 550 ms have passed since the touch; two repeats after the one at 375
    // ms fit a beat of 75 ms: 450 and 525.
    advance(150);
    EXPECT_EQ(takeLog(), (Log{"pressed kDPadUp (button)", "pressed kDPadUp (button)"}));

    press({240, 200}, 1);
    advance(360);
    EXPECT_EQ(takeLog(), Log{"pressed kDPadRight"}) << "a second press restarts the delay";
    advance(40);
    EXPECT_EQ(takeLog(), Log{"pressed kDPadRight (button)"});
    lift({240, 200}, 1);
    advance(360);
    EXPECT_EQ(takeLog(), Log{"released kDPadRight"});
    advance(40);
    EXPECT_EQ(takeLog(), Log{"pressed kDPadUp (button)"}) << "the first button takes the repeat again";

    // releaseAllButtons() reports nothing on the bus: the log stays empty though the button shows
    // released.
    pad->releaseAllButtons();
    advance(1000);
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_FALSE(shownPressed(Direction::Up));

    // Released, the finger no longer belongs to the pad: its moves reach what lies under it.
    const auto beneath = display().stage().add<engine::Rect>(engine::Size{40, 40});
    beneath->setPosition({400, 400});
    const auto heard = beneath->onTouch.listen([this](const engine::TouchEvent&) {
        log.emplace_back("beneath");
        return true;
    });
    moveTo({400, 400});
    EXPECT_EQ(takeLog(), Log{"beneath"});
}

TEST_F(QZDPadTest, WithoutADelayNothingRepeats) {
    show();
    press({200, 170});
    advance(2000);
    EXPECT_EQ(takeLog(), Log{"pressed kDPadUp"});
}

TEST_F(QZDPadTest, AButtonHeldByTwoFingersIsReleasedByEachLiftAndStopsRepeating) {
    show({.holdDelayTime = 100});
    press({200, 170}, 1);
    press({200, 172}, 2);
    EXPECT_EQ(takeLog(), Log{"pressed kDPadUp"}) << "a finger that lands on a held button does nothing";
    lift({200, 172}, 2);

    // Landing on a held button did not press it, so the lift above logged nothing; sliding onto it
    // from another button does press it again, and that finger then has a release of its own.
    press({240, 200}, 2);
    moveTo({200, 172}, 2);
    EXPECT_EQ(takeLog(), (Log{"pressed kDPadRight", "released kDPadRight", "pressed kDPadUp"}));
    lift({200, 170}, 1);
    EXPECT_EQ(takeLog(), Log{"released kDPadUp"});
    lift({200, 172}, 2);
    EXPECT_EQ(takeLog(), Log{"released kDPadUp"})
        << "the second lift is heard though the button shows released";
    advance(1000);
    EXPECT_EQ(takeLog(), Log{}) << "and nothing repeats for ever";
    EXPECT_TRUE(pad->pressedButtons().empty());
}

TEST_F(QZDPadTest, ADirectionWithoutASheetOrAFrameStopsCreation) {
    EXPECT_THAT([&] { (void)QZDPad::create(ui(), {}); },
                throwsMessage("ERROR : QZUtil : newImageSheet - sheetInfo could not be created"));
    DPadParams params;
    for (auto& button : params.buttons)
        button = {.sheet = sheet, .defaultImageName = "tile", .overImageName = "tile"};
    // The other names are valid, so the exception can only come from this one missing pressed
    // frame.
    params.buttons.at(2).overImageName = "nothing";
    EXPECT_THAT([&] { (void)QZDPad::create(ui(), params); },
                throwsMessage("ERROR : QZStyle : newImage - cant find image nothing"));
}

}  // namespace
}  // namespace qz::test
