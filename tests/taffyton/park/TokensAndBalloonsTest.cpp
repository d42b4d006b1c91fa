/*
 * Follows reward tokens and party balloons from their appearance in the park to their end, through
 * taps, waiting and clearing. A signal drops a token, and a tapped balloon leaves one as well; the
 * tests then find the nodes in the grid's layers and watch the bus and the coin balance. Elapsed
 * time matters throughout, so the waits form one running timeline within a test.
 */
#include <string>
#include <vector>

#include "support/ParkFixture.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/park/CollectionToken.hpp"
#include "taffyton/park/PartyBalloons.hpp"
#include "taffyton/park/Signals.hpp"

namespace taffyton::test {
namespace {

using testing::ElementsAre;

struct TokensAndBalloonsTest : ParkFixture {
    qz::QZNotification& bus() { return game().library.bus; }
    double coinBalance() { return game().library.credits.getCredits(kCreditSoftCurrency); }

    // A reference to the live list, so it follows tokens as they come and go. The at(0) throws if
    // the layer holds no group for them.
    const std::vector<engine::NodePtr>& tokens() {
        return park()
            .scrollableGrid()
            .model()
            .layer(Layer::OverBuildingUI)
            .children()
            .at(0)
            ->asGroup()
            ->children();
    }
    void drop(Amount reward) {
        // The centre of the view, so that the token is on the screen and can be tapped.
        const engine::Vec2 from = park().scrollableGrid().controller().viewCenter();
        bus().notify(kShowCollectionToken, from, reward);
    }
    std::vector<engine::NodePtr> balloons() {
        // Works on a copy, because the content also holds nodes that are not balloons and erasing
        // must not touch it.
        std::vector<engine::NodePtr> found = park().scrollableGrid().content().children();
        std::erase_if(found, [](const auto& node) { return !dynamic_cast<PartyBalloon*>(node.get()); });
        return found;
    }
};

TEST_F(TokensAndBalloonsTest, ATokenIsSentOnceByATapAfterItsHopOrElseByItself) {
    drop(coins(5));
    drop(gems(2));
    std::vector<double> sent;
    const auto listening =
        bus().registerListener(kSendToken, [&](CollectionToken& token) { sent.push_back(token.value()); });
    const engine::NodePtr coin = tokens().at(0);
    const engine::NodePtr gem = tokens().at(1);

    driver().wait(250);
    // The token is still hopping at 250 ms, so this tap sends nothing.
    driver().tap(coin->localToContent());
    driver().wait(150);
    EXPECT_LT(coin->x() * gem->x(), 0) << "they hop to opposite sides";
    EXPECT_THAT(sent, ElementsAre());

    driver().tap(coin->localToContent());
    driver().tap(coin->localToContent());
    // About 3.1 seconds after the drop the untouched gem token still waits; within the next 200 ms
    // it sends itself. The second tap on the coin has added nothing.
    driver().wait(2700);
    EXPECT_THAT(sent, ElementsAre(5));
    driver().wait(200);
    EXPECT_THAT(sent, ElementsAre(5, 2));
}

TEST_F(TokensAndBalloonsTest, ClearingRemovesTheTokensAndAnnouncesEachCreditOnce) {
    for (const Amount reward : {coins(1), coins(2), gems(1), coins(3)}) drop(reward);
    int coinChanges = 0;
    int allChanges = 0;
    const auto onCoins = bus().registerListener(kCreditChanged / kCreditSoftCurrency, [&] { ++coinChanges; });
    const auto onAll = bus().registerListener(kCreditChanged, [&] { ++allChanges; });
    bus().notify(kClearTokens);
    EXPECT_THAT(tokens(), testing::IsEmpty());
    // Three coin tokens and one gem token give one announcement for each credit. The general
    // listener hears both, hence 1 and 2.
    EXPECT_EQ(std::pair(coinChanges, allChanges), std::pair(1, 2));
}

TEST_F(TokensAndBalloonsTest, ABalloonPaysOnceWhenTappedAndNothingWhenItRisesAway) {
    // Set before balloons() brings up the park. With a limit of 1, the next balloon has to wait
    // until the first is gone.
    options.game.tuningOverride =
        R"({"PartyBalloons": {"maxLimit": 1, "spawnTimeInSeconds": 1, "rewardSC": 7}})";
    const engine::NodePtr first = balloons().at(0);
    const double before = coinBalance();
    ASSERT_TRUE(driver().waitUntil([&] { return first->localToContent().y < 260; }));
    EXPECT_THAT(balloons(), ElementsAre(first));

    driver().tap(first->localToContent());
    driver().tap(first->localToContent());
    // The balance rises at the tap, while the token it left is still in the park. The second tap
    // pays nothing.
    EXPECT_EQ(coinBalance(), before + 7);
    EXPECT_EQ(tokens().size(), 1U);

    EXPECT_TRUE(driver().waitUntil([&] { return first->isRemoved() && !balloons().empty(); }, 3000))
        << "the first balloon stayed, or no second came";
    const engine::NodePtr second = balloons().at(0);
    EXPECT_TRUE(driver().waitUntil([&] { return second->isRemoved(); }, 13'000));
    EXPECT_EQ(coinBalance(), before + 7);
}

}  // namespace
}  // namespace taffyton::test
