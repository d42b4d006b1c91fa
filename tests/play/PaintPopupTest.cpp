/*
 * Plays the paint workshop of a single ride: spending buckets, resetting the colour, and getting
 * more buckets for gems or a video. Each test sets its credits first and then calls open(), which
 * saves the ride, selects it and enters the workshop. A player starts with 3 buckets, on which the
 * expected counts rest.
 */
#include "support/PopupsFixture.hpp"

namespace taffyton::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

constexpr std::string_view kPack = "5 Buckets 5";
constexpr std::string_view kVideo = "2 Buckets Watch an Ad";

class PaintWorkshop : public PopupsFixture {
protected:
    // Set in the constructor, so that it is in place before any test body runs.
    PaintWorkshop() { options.game.adsUrl = kDebugAdNetworks; }

    /// Opens it for a new ride.
    void open() {
        ride = saveBuilding("lollipop_wheel", kLeftPlot);
        lookAt(ride);
        waitForVideo(driver());
        tap(ride);
        settle();
        choose("bt_paint_notpressed");
    }

    // Unique id of the painted ride, 0 until open() has saved it.
    int ride = 0;
};

TEST_F(PaintWorkshop, EachBucketGivesAnotherColourWhichOutlastsARestart) {
    setBalance({kCreditPaintBucket, 40});
    open();
    int color = 0;
    for (int bucket = 0; bucket < 40; ++bucket) {
        driver().tapButton("Re-paint");
        // Compares with the previous colour only, so colours may recur over the 40 buckets. The
        // first round compares with 0, the default.
        ASSERT_NE(building(ride).colorIndex(), color);
        color = building(ride).colorIndex();
    }
    EXPECT_TRUE(shows("x0"));

    choose("Re-paint");
    EXPECT_TRUE(shows("We're out of buckets!"));
    choose("OK");
    EXPECT_THAT(openPopups(), ElementsAre("PaintPopup"));
    restart();
    EXPECT_EQ(building(ride).colorIndex(), color);
}

TEST_F(PaintWorkshop, AResetIsFreeAndOnlyTheLastActionIsReported) {
    open();
    driver().tapButton("Re-paint");
    driver().tapButton("Reset to Default");
    choose(kClose);

    EXPECT_EQ(game().savedBuildings.find(ride)->colorIndex, 0);
    // The repaint took one of the 3 buckets and the reset took none. The repaint leaves no report
    // of its own, since just one "Painting/" hit is allowed.
    EXPECT_EQ(balance(kCreditPaintBucket), 2);
    EXPECT_THAT(analytics->hits, Contains(StartsWith("Painting/")).Times(1));
    EXPECT_THAT(analytics->hits, Contains("Painting/Reset to Default/Lollipop Wheel"));
}

TEST_F(PaintWorkshop, SellsPacksWhileTheGemsLast) {
    setBalance(gems(9));
    open();
    choose(kPack);
    // 3 + 5 = 8 buckets, and 9 - 5 = 4 gems, which the next line looks for on the screen.
    EXPECT_TRUE(shows("x8"));
    EXPECT_THAT(driver().state().texts, Contains(testing::Field(&playtest::State::Text::text, "4")));

    // 4 gems do not pay for a pack of 5, so both balances stay as they were.
    choose(kPack);
    EXPECT_THAT(openPopups(), ElementsAre("PaintPopup", "NotEnoughCurrencyPopup"));
    EXPECT_EQ(balance(kCreditPaintBucket), 8);
    EXPECT_EQ(balance(kCreditHardCurrency), 4);
}

TEST_F(PaintWorkshop, TheLastVideoGivesBucketsAndTheBackKeyBringsTheWorkshopUpToDate) {
    // With a single offer left, watching uses it up, and the video button must be gone when the
    // workshop shows again with 3 + 2 buckets.
    setBalance({kCreditVideoOffer, 1});
    open();
    driver().tapButton(kVideo);
    watchVideo(driver());
    settle();
    EXPECT_TRUE(shows("You got 2 Paint Buckets"));

    goBack();
    EXPECT_THAT(openPopups(), ElementsAre("PaintPopup"));
    EXPECT_TRUE(shows("x5"));
    EXPECT_FALSE(offers(kVideo));
    EXPECT_THAT(analytics->hits, Contains("Video Ads/Paintings/Lollipop Wheel"));
}

}  // namespace
}  // namespace taffyton::test
