/*
 * Follows a banner request through failure, cycling, hiding and time-out. The constructor lists
 * three networks and shows a banner, so each test starts with a request to x-3 open; its answer,
 * or time passing, decides who is asked next. Follow-up work waits for a frame, which the answer
 * helper supplies by stepping.
 */
#include "support/AdsFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QZBannerTest : public AdsFixture {
protected:
    /// "x-3" is drawn; the backfill is "y", "z" and then "x-3" again.
    QZBannerTest() {
        start({network("x-3", "banner", R"("weight": 1, "bannerBackfillPriority": 5)"),
               network("y", "banner", R"("bannerBackfillPriority": 1)"),
               network("z", "banner", R"("bannerBackfillPriority": 2)")},
              "{}", R"({"banner": {"cyclingPeriod": 2}})");
        ads().showBanner();
    }

    void answer(const std::string& name, bool success) {
        // Calls a copy, because an answer that leads to a new request could grow the list and
        // destroy the function while it runs.
        AdNetwork::Answer(fake(name).answers.back()).operator()(success);
        step();
    }
};

TEST_F(QZBannerTest, FallsBackInOrderOfPriorityAndThenGivesUp) {
    for (const auto* name : {"x", "y", "z", "x"}) answer(name, false);
    advance(16'000);
    EXPECT_THAT(takeLog(), ElementsAre("x-3 banner", "x-3 hide", "y banner", "y hide", "z banner", "z hide",
                                       "x-3 banner", "x-3 hide"));
}

TEST_F(QZBannerTest, CyclesUntilThePlayerOpensTheBanner) {
    const auto blocked = bus().registerListener(kQZWillBlockUI, note("blocked"));
    answer("x", true);
    advance(2100);
    answer("x", true);
    fake("x").callbacks.banner->blockUI();
    // Sixteen seconds would be eight cycles of two seconds, yet an opened banner stays.
    advance(16'000);
    EXPECT_THAT(takeLog(), ElementsAre("x-3 banner", "x-3 hide", "x-3 banner", "blocked"));
}

TEST_F(QZBannerTest, ARequestWaitsForTheOpenOneWhateverItsAnswer) {
    for (const bool success : {true, false}) {
        takeLog();
        ads().hideBanner();
        ads().showBanner();
        EXPECT_THAT(takeLog(), ElementsAre("x-3 hide"));
        answer("x", success);
        EXPECT_THAT(takeLog(), ElementsAre("x-3 banner"));
    }
}

TEST_F(QZBannerTest, ALateAnswerLeavesTheNextRequestsTimeOutRunning) {
    advance(15'100);
    answer("x", true);
    // y was asked at about 15 seconds, so its own limit ends near 30, whatever x answers late.
    advance(15'100);
    EXPECT_THAT(takeLog(), ElementsAre("x-3 banner", "x-3 hide", "y banner", "y hide", "z banner"));
}

TEST_F(QZBannerTest, NoBackfillFollowsAHideRightAfterAFailure) {
    // Answers without a step, so the hide comes before the frame that would have asked y.
    fake("x").answers.back()(false);
    ads().hideBanner();
    takeLog();
    advance(100);
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace qz::test
