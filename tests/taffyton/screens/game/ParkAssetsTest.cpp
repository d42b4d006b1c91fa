#include "taffyton/screens/game/ParkAssets.hpp"

#include "support/GameFixture.hpp"

namespace taffyton::test {
namespace {

using ParkAssetsTest = GameFixture;

// The first frame waits for none of them, no frame of the loading screen for more than one, and the park for
// none: they are all in hand long before the loading screen ends.
TEST_F(ParkAssetsTest, LoadOneAFrameFromTheFirstFrameOnAndAreAllInBeforeTheParkAppears) {
    const ParkAssets& assets = game().parkAssets;
    const std::size_t all = assets.remaining();
    EXPECT_GT(all, 30U);  // the pictures, sheets and rigs of the rides, stands and their props

    driver().wait(3 * 1000.0 / 60);
    EXPECT_EQ(assets.remaining(), all - 3);

    driver().wait(all * 1000.0 / 60);
    EXPECT_EQ(assets.remaining(), 0U);
    EXPECT_THAT(driver().state().screens, testing::ElementsAre(qz::kLoadingScreenPath));
}

}  // namespace
}  // namespace taffyton::test
