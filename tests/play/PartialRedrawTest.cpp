#include <optional>
#include <string_view>

#include "bench/FullParkSetup.hpp"
#include "support/KeptFrame.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/config/CentralConfig.hpp"

namespace taffyton::test {
namespace {

/// The screens that a player passes through, drawn frame after frame in parts as a window draws them; at
/// each, the kept frame must equal a whole redraw, pixel for pixel.
template <class Game>
class Watching : public Game {
protected:
    engine::Offscreen& offscreen() {
        if (!offscreen_) offscreen_.emplace(this->driver().engine().display);
        return *offscreen_;
    }
    /// Plays on for `ms`, drawing a frame every tenth of a second.
    void watch(double ms) {
        for (double waited = 0; waited < ms; waited += 100) {
            this->driver().wait(100);
            offscreen().draw();
            const auto& redrawn = offscreen().renderer().redrawn();
            if (redrawn && !redrawn->empty()) ++drawnInParts;
            if (offscreen().renderer().copiedBeneath() > 0) ++drawnOverAStillPart;
        }
    }
    void look(std::string_view where) { EXPECT_TRUE(support::keptFrameIsWhole(offscreen())) << where; }
    void tapButton(std::string_view name) {
        this->driver().tapButton(name);
        offscreen().draw();
        watch(300);
        look(name);
        watch(700);
        look(name);
    }

    /// The frames that drew some of the screen again, but not all of it.
    int drawnInParts = 0;
    /// Those of them that drew only what lies above a still part at the bottom of the list.
    int drawnOverAStillPart = 0;

private:
    std::optional<engine::Offscreen> offscreen_;
};

using PartialRedrawTest = Watching<GameFixture>;
using PartialRedrawParkTest = Watching<ParkFixture>;

TEST_F(PartialRedrawTest, TheTutorialLooksTheSameDrawnInParts) {
    watch(3000);
    look("the loading screen");
    for (int step = 0; step < 8; ++step) {
        const auto tutorial = driver().state().tutorial;
        if (!tutorial || !tutorial->target) {
            watch(1000);
            continue;
        }
        driver().tap({tutorial->target->x, tutorial->target->y});
        watch(300);
        look("a tutorial step, coming");
        watch(1200);
        look("a tutorial step");
    }
    EXPECT_GT(drawnInParts, 0);
    EXPECT_GT(drawnOverAStillPart, 0) << "the Mayor moves over the park as it stands";
}

TEST_F(PartialRedrawParkTest, TheParkItsShopAndItsPopupsLookTheSameDrawnInParts) {
    park();
    watch(2000);
    look("the park");
    for (const std::string_view button : {"bt_shop_notpressed", "bt_options_notpressed"}) {
        tapButton(button);
        driver().back();
        watch(300);
        look("closing");
        watch(700);
        look("closed");
    }
    const engine::Vec2 from{240, 160};
    driver().press(from);
    for (int frame = 1; frame <= 10; ++frame) {
        driver().move(from + engine::Vec2{8.0 * frame, 3.0 * frame});
        offscreen().draw();
    }
    driver().release(from + engine::Vec2{80, 30});
    watch(500);
    look("after panning");
    EXPECT_GT(drawnInParts, 0);
}

/// Every ride and stand that the largest park holds, a day after they were started: all wait to be collected,
/// so once the stands have taken their turn nothing moves, and a frame draws nothing again. (A worker house
/// would smoke on.)
TEST_F(PartialRedrawParkTest, AFullParkAtRestDrawsNothingAgain) {
    // Nor do the figures of the events that come over a day stand on it, whose rigs idle as long as they
    // stay.
    options.game.tuningOverride = R"({"PartyBalloons": {"maxLimit": 0},
                                     "BreakEventConfig": {"breakFrequencyInHours": 1e9},
                                     "FindEventConfig": {"miniEventTimer": 1e9}})";
    bench::saveATopLevelPark(driver());
    for (const auto& kinds : {game().catalog.rides(), game().catalog.stands()}) {
        for (const BuildingConfig& kind : kinds) {
            for (int count = 0; count < kind.maxAmount(kMaxCastleLevel); ++count)
                bench::saveBuilding(driver(), kind);
        }
    }
    driver().restart();
    park();
    driver().wait(1000);  // the rides and stands start their clocks
    driver().restart(24 * 3600);
    park();
    watch(6000);  // the balloons go up, and each stand takes its one turn
    for (const auto& building : driver().state().buildings) EXPECT_NE(building.state, "producing");
    look("the park at rest");

    int drawnAgain = 0;
    for (int frame = 0; frame < 30; ++frame) {
        driver().wait(100);
        offscreen().draw();
        const auto& redrawn = offscreen().renderer().redrawn();
        drawnAgain += !redrawn || !redrawn->empty() ? 1 : 0;
    }
    EXPECT_EQ(drawnAgain, 0) << "of 30 frames a tenth of a second apart";
}

}  // namespace
}  // namespace taffyton::test
