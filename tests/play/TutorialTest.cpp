#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"

namespace taffyton {
namespace {

using testing::Contains;
using testing::Not;

/// The game of a new player, and the tutorial that greets them.
class TutorialPlay : public test::GameFixture {
protected:
    TutorialOverlay& overlay() {
        const bool started = driver().waitUntil([this] { return game().tutorial.overlay() != nullptr; }, 8000);
        if (!started) throw std::runtime_error("the park did not appear");
        return *game().tutorial.overlay();
    }
    bool isRunning() { return overlay().isRunning(); }
    std::string progress() { return readSave("currenttutorial.json"); }

    /// Taps what the tutorial waits for, `limit` times at most or until it ends, and answers the taps made.
    int tapWhatIsLit(int limit = 200, const std::function<void(int taps)>& beforeTap = {}) {
        overlay();
        int taps = 0;
        for (int idle = 0; taps < limit && idle < 300;) {
            const playtest::State state = driver().state();
            if (!state.tutorial) break;
            if (!state.tutorial->target) {
                driver().wait(100);
                ++idle;
                continue;
            }
            if (beforeTap) beforeTap(taps);
            driver().tap({state.tutorial->target->x, state.tutorial->target->y});
            ++taps;
            idle = 0;
            driver().wait(300);
        }
        return taps;
    }

    std::vector<std::string> buildingIds() {
        std::vector<std::string> ids;
        for (const auto& building : driver().state().buildings) ids.push_back(building.id);
        return ids;
    }

    /// Whatever the tutorial did, the park answers to the player again.
    void expectPlayable() {
        ASSERT_FALSE(isRunning());
        EXPECT_EQ(progress(), "{}");
        EXPECT_FALSE(context().backKey.isLocked());
        const playtest::State state = driver().state();
        driver().tap({state.screen.right - 20, state.screen.bottom - 20});
        driver().wait(1000);
        EXPECT_THAT(driver().state().screens, Contains(std::string(ContentShopHub::kPath)));
    }
};

class TutorialOnScreen : public TutorialPlay, public testing::WithParamInterface<engine::PixelSize> {
protected:
    TutorialOnScreen() { options.size = GetParam(); }
};

TEST_P(TutorialOnScreen, IsFinishedByTappingWhatIsLit) {
    overlay();
    EXPECT_EQ(progress(), R"({"sequenceName":"introSequence"})");
    // Until its first line shows, the tutorial waits for nothing, and a tap on the shop reaches nothing.
    const playtest::State state = driver().state();
    ASSERT_TRUE(state.tutorial);
    driver().tap({state.screen.right - 20, state.screen.bottom - 20});
    driver().wait(2000);
    EXPECT_THAT(driver().state().screens, Not(Contains(std::string(ContentShopHub::kPath))));

    EXPECT_EQ(tapWhatIsLit(), 32);
    EXPECT_THAT(buildingIds(), testing::IsSupersetOf({"gingerbread_house", "stand_cottoncandy", "lollipop_wheel"}));
    // What the tutorial had bought never breaks down.
    for (const Building* building : context().bus.notify(kAllBuildings)) {
        if (building->config()) {
            EXPECT_TRUE(building->cannotBreak()) << building->id();
        }
    }
    expectPlayable();
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialOnScreen,
                         testing::Values(engine::PixelSize{960, 640}, engine::PixelSize{1136, 640},
                                         engine::PixelSize{1024, 768}));

class TutorialInterrupted : public TutorialPlay, public testing::WithParamInterface<int> {};

TEST_P(TutorialInterrupted, CanBeFinishedAfterTheGameEndsAtAnyTap) {
    ASSERT_EQ(tapWhatIsLit(GetParam()), GetParam());
    driver().wait(300);
    driver().restart();
    EXPECT_GT(tapWhatIsLit(), 0);
    expectPlayable();
}

INSTANTIATE_TEST_SUITE_P(AfterTap, TutorialInterrupted, testing::Range(1, 33));

TEST_F(TutorialPlay, BackKeyOnlyAsksWhetherToLeave) {
    tapWhatIsLit(5);  // into the shop's menu
    for (int press = 0; press < 3; ++press) driver().back();
    const playtest::State state = driver().state();
    ASSERT_TRUE(state.alert);
    EXPECT_THAT(state.screens, Contains(std::string(ContentShopHub::kPath)));
    EXPECT_TRUE(isRunning());
}

}  // namespace
}  // namespace taffyton
