/*
 * Writes build settings into the test's resources and checks what libraryConfig makes of them. The
 * file is written before each call, since the config is drawn from it there.
 */
#include "taffyton/config/QZConfig.hpp"

#include <gmock/gmock.h>

#include "support/LibraryFixture.hpp"
#include "taffyton/config/GameOptions.hpp"

namespace taffyton {
namespace {

struct QZConfigTest : qz::test::LibraryFixture {
    void configureFrom(std::string_view buildSettings) {
        writeResource("QZBuildSettings.json", buildSettings);
        config = libraryConfig(engine(), {});
    }
};

TEST_F(QZConfigTest, TakesItsAddressesAndKeysFromTheBuildSettings) {
    configureFrom(R"({"moreGamesUrl": "https://games.example/?page=1", "storePage": "https://store.example/t",
                      "flurryKey": {"iOS": "APPLE", "android": "GOOGLE"}})");
    // The address already has a query, so the game's own parameter is joined to it with "&".
    EXPECT_EQ(config.moreGames->url, "https://games.example/?page=1&from=taffyton");
    EXPECT_EQ(config.storeRedirector.storePage, "https://store.example/t");
    // The table holds a key for each platform, and the store of a default config picks the android
    // one.
    EXPECT_EQ(qz::QZConfigSelectorByStore(config.store)
                  .indexTable(*config.analytics->flurry, qz::defaultMappings::analytics),
              "GOOGLE");
    EXPECT_EQ(config.analytics->url, "");
}

TEST_F(QZConfigTest, ADamagedAddressIsReportedAndLeavesThemAllUnset) {
    std::vector<std::string> logged;
    // The store page is well formed here. Only moreGamesUrl is damaged, a number in place of text,
    // and the single error logged must name it.
    writeResource("QZBuildSettings.json", R"({"storePage": "https://store.example/t", "moreGamesUrl": 5})");
    const auto listening =
        engine().onErrorLogged.listen([&](std::string_view text) { logged.emplace_back(text); });
    EXPECT_EQ(libraryConfig(engine(), {}).storeRedirector.storePage, "");
    EXPECT_THAT(logged, testing::ElementsAre(testing::HasSubstr("moreGamesUrl")));
}

}  // namespace
}  // namespace taffyton
