/*
 * Presses the park's buttons with two fingers at once, and then at random with the back key in
 * between, to show that a screen opens once, a price is paid once and no touch lock stays behind.
 * Touches go to points on the screen, read from the driver's state or from an open panel, so the
 * camera and the panel must be in place before a point is taken. One test goes through chosen
 * buttons and purchases; the other plays a fixed random sequence and checks the started screens
 * after every act.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "qzkivolibrary/economy/QZShop.hpp"
#include "support/PopupsFixture.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"

namespace taffyton::test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// The random rounds, fewer where the sanitizers make each frame many times dearer.
#ifdef __SANITIZE_ADDRESS__
constexpr int kRounds = 8;
#else
// A round has 20 acts, which makes 600 acts here and 160 with the address sanitizer.
constexpr int kRounds = 30;
#endif

/// Plays the park's own buttons with several fingers at once, and the back key in between.
class Hammering : public PopupsFixture {
protected:
    // Given as a fixed point and not looked up with where(), so it has to follow any change in the
    // counter's place.
    static constexpr Vec2 kBuildersCounter{186, 27};

    /// Puts every finger down, and then lifts them in the same order.
    void together(const std::vector<Vec2>& points) {
        for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            // The numbering starts again at 10 for each phase, so every lift belongs to the finger
            // that went down at the same point. Two equal points make fingers 10 and 11, and both
            // are down before either is lifted.
            for (int finger = 10; const Vec2 point : points) {
                driver().engine().input.touch(finger++, phase, point);
            }
            driver().wait(1);
        }
    }
    Vec2 where(std::string_view button) {
        const auto state = driver().state();
        const auto found = state.button(button);
        if (!found) {
            std::string names;
            for (const auto& b : state.buttons) names += b.name + ";";
            // The names of the buttons that are there go into the message, so a failure shows
            // which screen the game was on.
            throw std::runtime_error(std::string("no button ") + std::string(button) + " in " + names);
        }
        return {found->x, found->y};
    }

    /// How many of the started screens have that path.
    long opened(std::string_view path) { return std::ranges::count(driver().state().screens, path); }
    /// The back key, which asks whether to leave the game once nothing else takes it.
    void back() {
        driver().back();
        // The question is answered at once, so one press too many does not leave the game or keep
        // an alert open.
        if (driver().state().alert) driver().tapButton("Keep playing");
    }
    void closeEverything() {
        // The number of presses is fixed, whatever is open; those with nothing left to close are
        // taken care of by back().
        for (int presses = 0; presses < 4; ++presses) {
            back();
            settle();
        }
    }
};

TEST_F(Hammering, TwoFingersOnOneButtonOpenOneScreen) {
    const int house = saveBuilding("gingerbread_house", kLeftPlot);
    park();
    struct Case {
        std::string_view button;
        std::string_view opens;
    };
    for (const auto& [button, opens] :
         {Case{"bt_options_notpressed", "Screens.ContentSettings.ContentSettings"},
          Case{"bt_shop_notpressed", "Screens.ContentShop.ContentShopHub"},
          Case{"builders", "Screens.ContentShop.ContentShopHub"},
          Case{"bt_paint_notpressed", "Screens.Popups.PaintPopup"}}) {
        SCOPED_TRACE(button);
        // The paint button belongs to a selected building's panel, so where() would throw before
        // the house is tapped.
        if (button == "bt_paint_notpressed") {
            tap(house);
            awaitPanel();
        }
        const Vec2 point = button == "builders" ? kBuildersCounter : where(button);
        together({point, point});
        settle();
        EXPECT_EQ(opened(opens), 1);
        closeEverything();
        EXPECT_FALSE(touchesLocked());
    }

    // And a hurry is paid for once.
    setBalance(gems(1000));
    const int ride = saveBuilding("swing_pie", kRightPlot, BuildingState::Building);
    restart();
    tap(ride);
    awaitPanel();
    // Read before the press, while the ride is still under construction. A second payment would
    // leave 1000 less twice this price.
    const double price = *building(ride).getHurryCost();
    const Vec2 hurry = park().selection().buildingHud()->actionButton()->localToContent();
    together({hurry, hurry});
    settle();
    EXPECT_EQ(balance(kCreditHardCurrency), 1000 - price);
    EXPECT_EQ(stateOf(ride), "waitingForOpen");

    // And so is the castle's upgrade, once the builder is free.
    goBack();
    // Opens the finished ride, which frees the builder for the castle.
    tapBalloon(ride);
    setBalance({kCentralBuildingLevel, 3});
    setBalance(coins(25'000));
    restart();
    tap(kCastle);
    awaitPanel();
    const auto castlePanel = park().selection().buildingHud();
    ASSERT_NE(castlePanel, nullptr);
    const Vec2 upgrade = castlePanel->actionButton()->localToContent();
    together({upgrade, upgrade});
    settle();
    // The upgrade costs 10,000, and 25,000 would pay for two. A second payment would therefore go
    // through and leave 5,000, so the check cannot pass merely for want of coins.
    EXPECT_EQ(balance(), 15'000);
}

TEST_F(Hammering, TapsAndTheBackKeyAtRandomLeaveNoLockAndOpenNothingTwice) {
    options.game.adsUrl = kDebugAdNetworks;
    const int house = saveBuilding("gingerbread_house", kLeftPlot);
    const int ride = saveBuilding("swing_pie", kRightPlot, BuildingState::Building);
    setBalance(gems(1000));
    driver().holdClock();
    park();
    int hastes = 0;
    const auto listening =
        context().bus.registerListener(qz::kNotificationDidBuy, [&](const qz::Product& bought) {
            if (bought.name.starts_with("Haste")) ++hastes;
        });

    // Both in view. The castle's offer in the shop moves the camera, so each round puts it back.
    const auto viewBoth = [&, middle = (pageOf(house).position() + pageOf(ride).position()) / 2] {
        // The middle is worked out once, when the lambda is made, so every round returns to the
        // same view and the points taken below still meet the two buildings.
        park().scrollableGrid().controller().transitionContentTo(middle, {.time = 0});
        driver().wait(1);
    };
    viewBoth();
    const Vec2 rideOnScreen = pageOf(ride).localToContent() + Vec2{0, 10};
    const Vec2 houseOnScreen = pageOf(house).localToContent() + Vec2{0, 10};
    driver().tap(rideOnScreen);
    awaitPanel();
    // The hurry and paint points exist only while their panels are open, so each panel is opened
    // once, its point noted, and the panel closed again. Later a tap there meets whatever is at
    // that place.
    const Vec2 hurry = park().selection().buildingHud()->actionButton()->localToContent();
    back();
    settle();
    driver().tap(houseOnScreen);
    awaitPanel();
    const Vec2 paint = where("bt_paint_notpressed");
    back();
    settle();

    const std::vector<Vec2> targets{rideOnScreen,
                                    houseOnScreen,
                                    hurry,
                                    paint,
                                    kBuildersCounter,
                                    where("bt_options_notpressed"),
                                    where("bt_shop_notpressed"),
                                    {240, 230},
                                    {240, 200},
                                    {330, 80},
                                    {360, 90}};
    // The fixed seed gives the same sequence in each run, so a failing round can be played again.
    std::mt19937 random(7);
    for (int round = 0; round < kRounds; ++round) {
        viewBoth();
        for (int act = 0; act < 20; ++act) {
            // There are 11 targets and 13 choices: 0 to 10 tap a target, 11 and 12 press the back
            // key.
            const std::size_t choice = random() % (targets.size() + 2);
            if (choice < targets.size()) {
                if (random() % 3 == 0) {
                    together({targets[choice], targets[random() % targets.size()]});
                } else {
                    driver().tap(targets[choice]);
                }
            } else {
                back();
            }
            // Mostly in the middle of an animation, and now and then once it has ended.
            driver().wait(random() % 4 == 0 ? 700.0 : static_cast<double>(random() % 150));
            const std::vector<std::string> screens = driver().state().screens;
            for (const std::string& path : screens) {
                // This popup may be there more than once without failing the test; any other path
                // may appear only once.
                if (path == "Screens.Popups.Generic") continue;
                ASSERT_EQ(std::ranges::count(screens, path), 1) << path << " round " << round;
            }
        }
        settle();
        closeEverything();
        ASSERT_FALSE(touchesLocked()) << "round " << round;
    }
    // One ride was saved under construction, so one hurry is the most to be paid for. None is
    // allowed too, since random taps need not reach the button.
    EXPECT_LE(hastes, 1);
}

}  // namespace
}  // namespace taffyton::test
