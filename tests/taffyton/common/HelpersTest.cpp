/*
 * Checks small helpers that the game shares: time and number labels, purchases with coins, park
 * music, the stored castle level and the stacking of the credits display. The label tests need no
 * game, while the others run on a game fixture and read the results from its credits, audio,
 * errors and stage.
 */
#include <limits>

#include "support/GameFixture.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/common/Music.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/SettingsKeys.hpp"

namespace taffyton {
namespace {

using Helpers = test::GameFixture;

// The countdown rounds seconds up, so time that is left never shows as zero: 59.2 becomes 60 and
// reads "1m 0s". From one day on it drops the seconds. The shop label keeps only the largest unit,
// so 3599 seconds read "59m".
TEST(Labels, ShowTimesAndNumbers) {
    struct Case {
        double seconds;
        std::string countdown;
        std::string shop;
    };
    for (const auto& [seconds, countdown, shop] : std::vector<Case>{{-5, "0m 0s", "inst."},
                                                                    {0.3, "0m 1s", "inst."},
                                                                    {1.5, "0m 2s", "2s"},
                                                                    {59.2, "1m 0s", "1m"},
                                                                    {3599, "59m 59s", "59m"},
                                                                    {7384, "2h 3m 4s", "2h"},
                                                                    {86400, "1d 0h 0m", "1d"},
                                                                    {93784, "1d 2h 3m", "1d"}}) {
        EXPECT_EQ(newTimeLabel(seconds), countdown);
        EXPECT_EQ(newShopTimeLabel(seconds), shop);
    }
    // An endless time, such as a paused clock's, must still give a readable number of days. The
    // exact number is left open.
    EXPECT_THAT(newTimeLabel(std::numeric_limits<double>::infinity()), testing::MatchesRegex("[0-9]+d .*"));

    // Fractions are rounded down and not towards zero, which shows only below zero: -0.5 becomes
    // "-1".
    for (const auto& [number, text] : std::vector<std::pair<double, std::string>>{{0, "0"},
                                                                                  {999, "999"},
                                                                                  {123456, "123,456"},
                                                                                  {1234567.9, "1,234,567"},
                                                                                  {-1234, "-1,234"},
                                                                                  {-0.5, "-1"}}) {
        EXPECT_EQ(formatNumberWithCommas(number), text);
    }
}

TEST_F(Helpers, CustomProductChargesAndAnnouncesOnlyWhatCanBeAfforded) {
    context().credits.setCredits(kCreditSoftCurrency, 40);
    int announcements = 0;
    const auto listener =
        context().bus.registerListener(kCreditChanged / kCreditSoftCurrency, [&] { ++announcements; });

    // With 40 coins against a price of 50 the purchase is refused without a signal. No alert
    // appears either, so the caller has to tell the player.
    EXPECT_FALSE(buyCustomProduct(context().products, context().shop, context().bus, "Too dear", coins(50)));
    EXPECT_EQ(announcements, 0);
    EXPECT_FALSE(driver().state().alert);
    // A balance equal to the price is enough and leaves exactly 0.
    EXPECT_TRUE(buyCustomProduct(context().products, context().shop, context().bus, "Just right", coins(40)));
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(context().credits.getCredits(kCreditSoftCurrency), 0);
}

TEST_F(Helpers, ParkMusicDoesNotPileUp) {
    for (int i = 0; i < 3; ++i) playBGM(context().audio, context().sounds);
    // Three calls must occupy a single channel. Stopping the sound both counts the channels and
    // silences them, so the next call starts from silence.
    EXPECT_EQ(context().audio.stopSound(context().sounds.bgmSmallPark).channels, 1);
    playBGM(context().audio, context().sounds);
    EXPECT_TRUE(context().audio.isPlaying(context().sounds.bgmSmallPark));
}

TEST_F(Helpers, StoredCastleLevelIsClampedAndAWorldThatDoesNotExistIsDamage) {
    EXPECT_EQ(game().castle.getCurrentGridSize(), 10);
    // This is far beyond the range of an int, and converting such a double is undefined in C++, so
    // the level has to be limited before it is converted. It ends at 7.
    context().credits.setCredits(kCentralBuildingLevel, 1e30);
    // An unknown world is treated differently from a level out of range: the name falls back to
    // the Candy Castle, but an error is reported too, and just once.
    context().settings.write(kCentralBuildingIndex, -4);
    EXPECT_EQ(castleName(game().castle.world(), game().castle.level()), "Candy Castle lvl 7");
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("there is no world -4")));
}

TEST_F(Helpers, CreditsDisplayMovesOverTheShopAndBack) {
    ContentStacks& stacks = game().stacks;
    // The stack must already be on the stage, because the index is dereferenced without a check.
    const auto place = [&](const auto& stack) { return *driver().engine().display.stage().indexOf(*stack); };
    stacks.moveUiAbove(*stacks.shop);
    // The display goes directly above the shop but stays below the shop's popups, which must be
    // able to cover it.
    EXPECT_EQ(place(stacks.ui), place(stacks.shop) + 1);
    EXPECT_EQ(place(stacks.shopPopups), place(stacks.ui) + 1);
    stacks.moveUiAbove(*stacks.main);
    EXPECT_EQ(place(stacks.ui), place(stacks.main) + 1);
}

}  // namespace
}  // namespace taffyton
