/*
 * Plays the popups that appear when the player is short of something, by tapping through a running
 * game and reading back its texts, credits, popups and analytics. The three fixtures cover plain
 * notices and a currency popup without a video, the reward for a watched video, and the ways to
 * end a construction that keeps the builder busy. Saved buildings and the ad setting are prepared
 * before park(). Several effects come only once a popup has left, so where settle() or jump()
 * stands between the checks is part of what is tested.
 */
#include "taffyton/screens/popups/NotEnoughPopups.hpp"

#include <fmt/format.h>

#include "support/PopupsFixture.hpp"
#include "taffyton/common/Signals.hpp"

namespace taffyton::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The video buttons are looked up by these labels, line break included.
constexpr std::string_view kGetFree = "Get free!\nWatch an Ad";
constexpr std::string_view kFreeHurry = "Free!\nWatch an Ad";

class NotEnoughPopups : public PopupsFixture {
protected:
    // Pushes the popup straight onto the stack, without bringing about the shortage behind it. The
    // park must be open already, because the screen name has to fall back to "Gameplay" after the
    // button closes the popup.
    template <class Popup>
    void expectNotice(std::string_view title, std::string_view button, std::string_view screenName) {
        SCOPED_TRACE(title);
        popups().pushContentAndStart<Popup>(game().screens, context().ads);
        settle();
        EXPECT_TRUE(shows(title));
        EXPECT_EQ(game().library.analytics.currentScreenName(), screenName);
        choose(button);
        EXPECT_TRUE(popups().isEmpty());
        EXPECT_EQ(game().library.analytics.currentScreenName(), "Gameplay");
    }
};

TEST_F(NotEnoughPopups, TheNoticesSayWhatIsShortAndGoAway) {
    park();
    expectNotice<NotEnoughCastleLevelPopup>("Castle Too Small!", "Okay", "Pop-up - Not Enough Castle Level");
    expectNotice<NotEnoughSpacePopup>("Not Enough Space!", "Okay!", "Pop-up - Not Enough Space");
    expectNotice<NotEnoughXPLevelPopup>("Not Enough EXP!", kClose, "Pop-up - Not Enough XP Level");
}

TEST_F(NotEnoughPopups, ARideThatCostsTooMuchOffersNoVideoWhenThereIsNone) {
    // The house lends a free builder, so the purchase can fail only for want of coins.
    saveBuilding("gingerbread_house", kLeftPlot);
    setBalance(coins(10));
    buy("lollipop_wheel", kRightPlot);
    settle();

    EXPECT_TRUE(shows("Not Enough Coins"));
    EXPECT_TRUE(shows(kGetFree));
    // The label is drawn although the button cannot be used: this test sets no ad source, so no
    // video is ready.
    EXPECT_FALSE(offers(kGetFree));
    goBack();
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_EQ(balance(), 10);

    // The ride is still being placed, and the back key now declines it, whichever way the popup went.
    ASSERT_NE(park().selection().selectedBuilding(), nullptr);
    goBack();
    EXPECT_EQ(park().selection().selectedBuilding(), nullptr);
    // The second round closes the popup by its cross instead of the back key; the selected ride
    // must survive that as well.
    buy("lollipop_wheel", kRightPlot);
    settle();
    choose(kClose);
    ASSERT_NE(park().selection().selectedBuilding(), nullptr);
    goBack();
    EXPECT_EQ(park().selection().selectedBuilding(), nullptr);
    EXPECT_TRUE(popups().isEmpty());
}

class CurrencyByVideo : public PopupsFixture {
protected:
    // Leaves the video requested but not yet watched. The video has to be ready before the popup
    // opens, and the listener is registered before the tap, so that an announcement made too early
    // would be counted too.
    void startVideo(std::string_view credit) {
        options.game.adsUrl = kDebugAdNetworks;
        park();
        waitForVideo(driver());
        game().navigator.showNotEnoughCurrency(credit);
        settle();
        listener_ = context().bus.registerListener(kCreditChanged / credit, [this] { ++announcements; });
        driver().tapButton(kGetFree);
    }

    int announcements = 0;

private:
    // A member because the announcements come after startVideo() has returned.
    qz::Subscription listener_;
};

TEST_F(CurrencyByVideo, CoinsAreAnnouncedOnceWhenTheThanksAreAccepted) {
    startVideo(kCreditSoftCurrency);
    watchVideo(driver());
    settle();
    EXPECT_THAT(openPopups(), ElementsAre("Generic"));
    EXPECT_TRUE(shows("You got 250 Coins for watching this ad!"));
    // The 250 coins are in the balance (1000 + 250) while the thanks are still open; the bus hears
    // of them only after "OK".
    EXPECT_EQ(balance(), 1250);
    EXPECT_EQ(announcements, 0);

    choose("OK");
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_THAT(analytics->hits, Contains("Video Ads/Not Enough Credits/SC/250"));
}

TEST_F(CurrencyByVideo, GemsArePaidWithoutThePopupAndAnnouncedAfterTheBackKey) {
    startVideo(kCreditHardCurrency);
    // Removes the popup that asked for the video, to show that the reward does not depend on it:
    // 25 gems become 27.
    popups().popAllContents();
    watchVideo(driver());
    settle();
    EXPECT_EQ(balance(kCreditHardCurrency), 27);
    EXPECT_TRUE(shows("You got 2 Gems"));

    goBack();
    EXPECT_EQ(announcements, 1);
}

TEST_F(CurrencyByVideo, ASkippedVideoCostsOneOfferHoweverOftenItWasAskedFor) {
    startVideo(kCreditSoftCurrency);
    // A second tap while the first request is under way. One offer spent leaves 2; charging both
    // taps would leave 1.
    driver().tap({240, 242});
    skipVideo(driver());
    settle();
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(balance(kCreditVideoOffer), 2);
}

class WorkersPopup : public PopupsFixture {
protected:
    /// One builder, who is at work on `id`. Answers its unique id.
    int keepTheBuilderBusy(std::string_view id) {
        options.game.adsUrl = kDebugAdNetworks;
        saveBuilding("gingerbread_house", kLeftPlot);
        const int uniqueId = saveBuilding(id, kRightPlot, BuildingState::Building);
        park();
        waitForVideo(driver());
        return uniqueId;
    }
    /// The park opens the popup when a ride is chosen that nobody is free to build.
    void chooseARide() {
        place("lollipop_wheel");
        // A failed ASSERT ends only this helper; the calling test runs on.
        ASSERT_THAT(openPopups(), ElementsAre("NotEnoughWorkersPopup"));
    }
    // notify() returns the listeners' answers, so an empty result means that no such counter is
    // there to reply.
    bool hasOwnGemCounter() { return !context().bus.notify(kPopupCreditsHudIsAlive).empty(); }
};

TEST_F(WorkersPopup, WithoutAHouseItSendsThePlayerToBuyOne) {
    chooseARide();
    EXPECT_TRUE(shows("No Builders!"));
    EXPECT_FALSE(hasOwnGemCounter());
    choose("Okay");
    EXPECT_TRUE(popups().isEmpty());
}

TEST_F(WorkersPopup, GemsEndTheCheapestConstructionOnceThePopupHasGone) {
    saveBuilding("gingerbread_house", kLeftPlot);
    const int dear = saveBuilding("hotcocoa_cups", kRightPlot, BuildingState::Building);
    // Already built and waiting to be opened, so it is no candidate for hurrying, whatever it
    // would cost.
    saveBuilding("licorice_carousel", {-2, -2}, BuildingState::WaitingForOpen);
    const int cheap = saveBuilding("swing_pie", kFrontPlot, BuildingState::Building);
    park();
    game().navigator.showNotEnoughWorkers();
    settle();
    EXPECT_TRUE(hasOwnGemCounter());

    // The position is read once, so that both taps land on the same spot even if the first changes
    // the button. Paying once leaves 25 - 4 = 21 gems; paying twice would leave 17.
    const auto price = *driver().state().button("4");
    driver().tap({price.x, price.y});
    driver().tap({price.x, price.y});
    EXPECT_EQ(stateOf(cheap), "building");
    // No game time is added, so it is the gems and not the clock that end the construction, once
    // the popup has had time to leave.
    jump(0);
    EXPECT_EQ(balance(kCreditHardCurrency), 21);
    EXPECT_EQ(building(cheap).state(), BuildingState::WaitingForOpen);
    EXPECT_EQ(stateOf(dear), "building");
    EXPECT_FALSE(hasOwnGemCounter());
}

TEST_F(WorkersPopup, ALongConstructionIsNotForAVideoAndTooFewGemsLeaveItOpen) {
    const int ride = keepTheBuilderBusy("hotcocoa_cups");
    chooseARide();
    // A video is ready, so its absence here is due to the length of the construction.
    EXPECT_FALSE(offers(kFreeHurry));

    // The price is 30 gems and the balance 25, so nothing is paid and the currency popup opens on
    // top of this one.
    choose("30");
    EXPECT_THAT(openPopups(), ElementsAre("NotEnoughWorkersPopup", "NotEnoughCurrencyPopup"));
    EXPECT_TRUE(shows("Not Enough Gems"));
    EXPECT_EQ(balance(kCreditHardCurrency), 25);

    // It leaves from beneath the other when the builder is done.
    jump(7200);
    settle();
    EXPECT_EQ(building(ride).state(), BuildingState::WaitingForOpen);
    EXPECT_THAT(openPopups(), ElementsAre("NotEnoughCurrencyPopup"));
    choose(kClose);
    EXPECT_TRUE(popups().isEmpty());
}

TEST_F(WorkersPopup, AStandThatIsFinishedWhileThePopupLeavesKeepsItsProductionClock) {
    const int stand = keepTheBuilderBusy("stand_soda");
    game().navigator.showNotEnoughWorkers();
    settle();
    // The button's label is the price itself, which is asked of the stand while it is still under
    // construction.
    driver().tapButton(fmt::to_string(*building(stand).getHurryCost()));
    // The construction now ends by its own clock, after the gems were offered but before the popup
    // has gone.
    driver().jumpClock(301);
    building(stand).buildingClocks().update();
    waitFor("the stand to be built", [&] { return stateOf(stand) == "idle"; });
    // Without the popup still open, the overlap under test would not have happened.
    ASSERT_FALSE(popups().isEmpty());

    jump(0);
    EXPECT_EQ(stateOf(stand), "idle");
    // The stand is producing by now. The hurry, which takes effect as the popup goes, must not
    // push this new clock forward, so under a tenth of it may have passed.
    EXPECT_LT(building(stand).clockValues()->elapsedFraction, 0.1);
}

TEST_F(WorkersPopup, AVideoEndsTheConstructionAndIsThankedFor) {
    const int ride = keepTheBuilderBusy("swing_pie");
    chooseARide();
    driver().tapButton(kFreeHurry);
    watchVideo(driver());
    // Unlike a payment in gems, a watched video ends the construction while the popup is still
    // open.
    EXPECT_EQ(building(ride).state(), BuildingState::WaitingForOpen);
    EXPECT_EQ(freeWorkers(), 1U);
    EXPECT_THAT(openPopups(), ElementsAre("NotEnoughWorkersPopup")) << "the thanks wait for it to leave";

    settle();
    EXPECT_THAT(openPopups(), ElementsAre("Generic"));
    EXPECT_TRUE(shows("You got your building ready"));
    EXPECT_THAT(analytics->hits, Contains("Video Ads/Building Hastes/Swing Pie"));
    choose("OK");
    EXPECT_THAT(openPopups(), IsEmpty());
}

}  // namespace
}  // namespace taffyton::test
