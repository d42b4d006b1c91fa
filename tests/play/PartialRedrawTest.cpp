#include <optional>
#include <string_view>

#include "support/KeptFrame.hpp"
#include "support/ParkFixture.hpp"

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

}  // namespace
}  // namespace taffyton::test
