/*
 * Checks the wheel on which a player picks a birth year, and the child mode that follows from an
 * age. The picker tests turn the wheel with its arrows or by dragging, wait until it rests and
 * then read getYear(), which is empty while the placeholder row is chosen. Years are counted from
 * the engine's clock, so the expectations move with it. The child mode test has its own fixture,
 * which records each announcement on the bus and can restart the game to see what was kept.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "engine/display/Offscreen.hpp"
#include "qzkivolibrary/services/Calendar.hpp"
#include "qzkivolibrary/services/QZChildMode.hpp"
#include "qzkivolibrary/services/contents/QZContentYearPicker.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZContentYearPickerTest : ServicesFixture {
    // Sets its own onConfirm, which notes the year together with the number of contents on the
    // stack at that moment. This shows whether the picker closes before or after the callback.
    std::shared_ptr<QZContentYearPicker> open(QZContentYearPicker::Params params = {}) {
        params.onConfirm = [this](int year) {
            confirmed.push_back(fmt::format("{} with {} open", year, stack().getAmountContents()));
        };
        auto picker = stack().pushContentAndStart<QZContentYearPicker>(
            library().services, library().legalLinks, std::move(params));
        settle();
        return picker;
    }
    // tm_year counts from 1900.
    int thisYear() { return localDate(engine().clock.wallTime()).tm_year + 1900; }
    /// The two arrows, top first.
    std::vector<engine::Vec2> arrows() {
        std::vector<engine::Vec2> points;
        // Both arrows share one label, so only their height tells them apart. Index 0 is the upper
        // one after the sort.
        for (const auto& button : findButtons(ui()))
            if (button.label == "bt_miniarrow_notpressed") points.push_back(button.point);
        std::ranges::sort(points, {}, &engine::Vec2::y);
        return points;
    }
    void up() { tapAndSettle(arrows().at(0)); }
    void down() { tapAndSettle(arrows().at(1)); }
    void tapAndSettle(engine::Vec2 point) {
        tap(point);
        settleWheel();
    }
    /// Runs frames until the wheel neither glides nor snaps, and throws when it still moves after `limitMs`.
    /// A release sets it going on the next frame.
    void settleWheel(double limitMs = 5000) {
        const auto picker = stack().peekContent<QZContentYearPicker>();
        // An ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(picker, nullptr);
        const auto& wheel = picker->ageScroll().controller();
        step();
        // Each step counts as a sixtieth of a second, so the default limit of 5000 ms allows about
        // 300 frames. The throw keeps a wheel that never rests from hanging the test.
        for (double waited = 0; wheel.isAnimatingContent() || wheel.isSnapping(); waited += 1000.0 / 60) {
            if (waited > limitMs)
                throw std::runtime_error(fmt::format("the wheel still turned after {} ms", limitMs));
            step();
        }
    }

    std::vector<std::string> confirmed;
};

TEST_F(QZContentYearPickerTest, OpensOnThePlaceholderAndTheArrowsStepThroughTheYears) {
    const auto picker = open();
    const int year = thisYear();
    // 101 years, from year - 100 to this one, plus the placeholder.
    ASSERT_EQ(picker->entries().size(), 102U);
    EXPECT_EQ(picker->entries().front(), year - 100);
    EXPECT_EQ(picker->entries().back(), year);
    EXPECT_EQ(picker->getYear(), std::nullopt);
    EXPECT_TRUE(shows("----"));

    // The placeholder sits between year - 16 and year - 15. One step down gives year - 15; the two
    // steps up pass over the placeholder again and end on year - 16.
    down();
    EXPECT_EQ(picker->getYear(), year - 15);
    up();
    up();
    EXPECT_EQ(picker->getYear(), year - 16);
}

TEST_F(QZContentYearPickerTest, TheTargetAgePlacesThePlaceholderAndTheEndsHold) {
    // The placeholder stands right before the year that the target age gives: age 0 puts it at
    // index 100 with this year at 101, age 100 puts it at index 0. At 101 there is no such year,
    // and the constructor throws.
    auto picker = open({.targetAge = 0});
    EXPECT_EQ(picker->entries().at(100), std::nullopt);
    down();
    EXPECT_EQ(picker->getYear(), thisYear());
    down();
    EXPECT_EQ(picker->getYear(), thisYear()) << "nothing lies past the last entry";
    stack().popContent();
    step();

    picker = open({.targetAge = 100});
    EXPECT_EQ(picker->entries().front(), std::nullopt);
    up();
    EXPECT_EQ(picker->getYear(), std::nullopt) << "nothing lies before the first entry";
    down();
    EXPECT_EQ(picker->getYear(), thisYear() - 100);
    EXPECT_THROW(QZContentYearPicker(stack(), library().services, library().legalLinks, {.targetAge = 101}),
                 std::invalid_argument);
}

TEST_F(QZContentYearPickerTest, OnlyAYearCanBeConfirmedAndThePickerClosesAfterTheCallback) {
    // The wheel still rests on the placeholder, so OK neither calls back nor closes the picker.
    open();
    choose("OK");
    EXPECT_THAT(confirmed, IsEmpty());
    EXPECT_FALSE(stack().isEmpty());

    down();
    choose("OK");
    EXPECT_THAT(confirmed, ElementsAre(fmt::format("{} with 1 open", thisYear() - 15)));
    EXPECT_TRUE(stack().isEmpty());
}

TEST_F(QZContentYearPickerTest, ADragTurnsTheWheelAndItComesToRestOnARow) {
    const auto picker = open();
    const engine::Vec2 focus = arrows().at(0) + engine::Vec2{0, 70};
    // Slowly enough that nothing glides on: three rows up.
    press(focus);
    // 48 frames of 1.5 units make 72, which is three rows of 24. From the placeholder that leads
    // over year - 15 and year - 14 to year - 13.
    for (int frame = 1; frame <= 48; ++frame) {
        moveTo(focus - engine::Vec2{0, 1.5 * frame});
        step();
    }
    lift(focus - engine::Vec2{0, 72});
    settleWheel();
    EXPECT_EQ(picker->getYear(), thisYear() - 13);

    // A flick past the end stretches, and the wheel comes back to the last year.
    press(focus);
    // The finger covers 160 units, less than the 13 rows of 24 still ahead, so the wheel must
    // glide on after the release to reach the end.
    for (int frame = 1; frame <= 4; ++frame) {
        moveTo(focus - engine::Vec2{0, 40.0 * frame});
        step();
    }
    lift(focus - engine::Vec2{0, 160});
    advance(3000);
    EXPECT_EQ(picker->getYear(), thisYear());
}

TEST_F(QZContentYearPickerTest, TheBackKeyOffersToLeaveTheAppInsteadOfClosing) {
    open();
    pressKey();
    ASSERT_NE(engine().alerts.current(), nullptr);
    EXPECT_EQ(engine().alerts.current()->title, "Leaving already?");
    choose("Keep playing");
    EXPECT_FALSE(stack().isEmpty());
}

TEST_F(QZContentYearPickerTest, ShowsTheWheelInTheGamesLook) {
    for (const engine::PixelSize size : {engine::PixelSize{960, 640}, engine::PixelSize{1280, 854}}) {
        screenPixels = size;
        restart();
        const auto picker = open();
        // Caught while it turns.
        const engine::Vec2 focus = arrows().at(0) + engine::Vec2{0, 70};
        press(focus);
        // Six frames of 5 units move the wheel 30, a little over one row, and the finger stays
        // down so that the picture shows it between rows.
        for (int frame = 1; frame <= 6; ++frame) {
            moveTo(focus - engine::Vec2{0, 5.0 * frame});
            step();
        }
        const auto picture = engine::Offscreen(engine().display).capture();
        if (const char* folder = std::getenv("TAFFYTON_PICTURES"))
            picture.save(fmt::format("{}/year-picker-{}x{}.png", folder, size.width, size.height));
        EXPECT_TRUE(shows("Your birth year"));
        EXPECT_TRUE(shows(std::to_string(thisYear() - 15)));
        EXPECT_FALSE(shows(std::to_string(thisYear() - 30))) << "rows far from the window are not built";
        // Ends the touch before the picker goes, so the next size starts with no finger down.
        lift(focus);
        stack().popContent();
    }
}

struct QZChildModeTest : ServicesFixture {
    // Built on first use, with the listener registered before the caller can change the mode, so
    // that posted misses nothing.
    QZChildMode& childMode() {
        if (!childMode_) {
            childMode_.emplace(library().settings, bus());
            listening_ = bus().registerListener(kChildModeNotification,
                                                [this](bool enabled) { posted.push_back(enabled); });
        }
        return *childMode_;
    }

    // The service and its listener belong to the running app, so both are handed to the restart.
    void restartGame() { restartWithout(listening_, childMode_); }

    std::vector<bool> posted;

private:
    std::optional<QZChildMode> childMode_;
    // Declared last and so destroyed first, before childMode_ and the list its callback writes to.
    Subscription listening_;
};

TEST_F(QZChildModeTest, ThirteenAndUnderIsAChildAndOnlyAChangeIsAnnounced) {
    childMode().updateChildMode(std::nullopt);
    EXPECT_EQ(childMode().isChildModeEnabled(), std::nullopt);
    EXPECT_THAT(posted, IsEmpty());

    // 20 announces false, as nothing was known before; 13 gives true, 14 false and 10 true. 12
    // changes nothing and stays silent, and the last 14 gives false: five announcements for six
    // ages.
    for (const int age : {20, 13, 14, 10, 12, 14}) childMode().updateChildMode(age);
    EXPECT_THAT(posted, ElementsAre(false, true, false, true, false));
    restartGame();
    // Read from a restarted game, so the value must have come from the settings.
    EXPECT_EQ(childMode().isChildModeEnabled(), false);
}

}  // namespace
}  // namespace qz::test
