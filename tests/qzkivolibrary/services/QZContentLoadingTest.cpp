/*
 * Checks the timed loading content and the choice of launch image. The first two tests push the
 * content on the stack, move time with advance() and read the shared log, where note() leaves its
 * word once the callback runs. The last test needs no fixture, since launchImagesFor works from
 * its arguments alone.
 */
#include "qzkivolibrary/services/contents/QZContentLoading.hpp"

#include "ServicesFixture.hpp"
#include "qzkivolibrary/ui/screens/QZDefaultContent.hpp"

namespace qz::test {
namespace {

using namespace testing;

using QZContentLoadingTest = ServicesFixture;

TEST_F(QZContentLoadingTest, BlocksAndAnimatesUntilItsTimeIsUp) {
    addBackdrop();
    stack().pushContentAndStartWithConfigurableLoading<QZDefaultContent>(
        {.loadingTime = 1000, .loadingY = 210, .callback = note("loaded")});
    const auto strip = stack().peekContent()->children().back();
    EXPECT_EQ(strip->position(), (engine::Vec2{240, 210}));

    advance(650);
    // The frame is read at 650 of 1000 ms, while the strip is still on show and before the tap.
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*strip->asGroup()->children().front()).frame(), 4U);
    tap({5, 5});
    EXPECT_THAT(log, IsEmpty());

    // 650 + 400 = 1050 ms, just past the loading time of 1000.
    advance(400);
    EXPECT_THAT(log, ElementsAre("loaded"));
    EXPECT_THAT(startedScreenPaths(ui()), ElementsAre(QZDefaultContent::kPath));
}

TEST_F(QZContentLoadingTest, NeverCallsBackOnceStopped) {
    stack().pushContentAndStart<QZContentLoading>({.loadingTime = 100, .callback = note("loaded")});
    // Stopped at once, so the 200 ms that follow run well past the 100 ms at which the callback
    // would be due.
    stack().gameObject_stop();
    advance(200);
    EXPECT_THAT(log, IsEmpty());
}

TEST(LaunchImagesTest, SuitThePlatformAndTheScreen) {
    struct Case {
        Platform platform;
        engine::Size screen;
        bool dense;
        std::string_view best;
        double rotation;
    };
    const Case cases[]{
        {{.android = true}, {320, 568}, true, "Default-568h@2x.png", 0},
        {{.android = true}, {480, 360}, true, "Default.png", -90},
        {{.winphone = true}, {533, 320}, false, "Default-568h@2x.png", -90},
        {{.ios = true}, {568, 320}, true, "Default-568h@2x.png", -90},
        {{.ios = true}, {533, 320}, false, "Default~iphone.png", -90},
        {{.ios = true, .iPad = true}, {360, 480}, true, "Default-Portrait@2x~ipad.png", 0},
        {{}, {480, 320}, true, "Default-Landscape@2x~ipad.png", 0},
        {{}, {480, 320}, false, "Default-Landscape~ipad.png", 0},
    };
    for (const Case& each : cases) {
        // Only the first candidate counts here, and its middle field is left open by the wildcard.
        EXPECT_THAT(launchImagesFor(each.platform, each.screen, each.dense).at(0),
                    FieldsAre(each.best, _, each.rotation));
    }
}

}  // namespace
}  // namespace qz::test
