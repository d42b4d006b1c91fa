#include "taffyton/screens/game/ParkAssets.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "support/GameFixture.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton::test {
namespace {

using ParkAssetsTest = GameFixture;

// The first frame waits for none of them, no frame of the loading screen for more than one, and the park for
// none: they are all in hand long before the loading screen ends.
TEST_F(ParkAssetsTest, LoadOneAFrameFromTheSecondFrameOnAndAreAllInBeforeTheParkAppears) {
    const ParkAssets& assets = game().parkAssets;
    const std::size_t all = assets.remaining();
    const auto soundsLoaded = [this] {
        return std::ranges::any_of(*game().sounds.generalSoundGroup, [this](const qz::SoundPtr& sound) {
            return game().library.audio.soundIsLoaded(sound);
        });
    };
    EXPECT_GT(all, 30U);  // the park's sounds, pictures, sheets, rigs and fonts

    driver().wait(1000.0 / 60);
    EXPECT_EQ(assets.remaining(), all);
    EXPECT_FALSE(soundsLoaded());
    driver().wait(1000.0 / 60);
    EXPECT_EQ(assets.remaining(), all - 1);
    EXPECT_TRUE(soundsLoaded());

    driver().wait(static_cast<double>(all) * 1000.0 / 60);
    EXPECT_EQ(assets.remaining(), 0U);
    EXPECT_THAT(driver().state().screens, testing::ElementsAre(qz::kLoadingScreenPath));
}

// Each sheet of a building is megabytes of pictures: of those, the park prepares the sheets of the kinds that
// it holds, the stands sharing one.
TEST_F(ParkAssetsTest, PrepareTheSheetsOfTheKindsOfBuildingThatTheParkHoldsOnly) {
    const std::size_t seeded = game().parkAssets.remaining();
    const Catalog& catalog = game().catalog;
    const auto add = [&](BuildingType type, std::string_view id, int col) {
        game().savedBuildings.assign(
            game().savedBuildings.len() + 1,
            {.type = type, .id = std::string(id), .position = {.row = 2, .col = col}});
    };
    add(BuildingType::Productive, catalog.rides()[0].id, -8);
    add(BuildingType::Productive, catalog.rides()[0].id, -4);
    add(BuildingType::ProductiveLite, catalog.stands()[0].id, 4);
    add(BuildingType::ProductiveLite, catalog.stands()[1].id, 8);
    driver().restart();
    EXPECT_EQ(game().parkAssets.remaining(), seeded + 2);
}

}  // namespace
}  // namespace taffyton::test
