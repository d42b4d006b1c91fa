/*
 * Starts credit counters by hand and follows what they show as tokens arrive, as the balance grows
 * long, and as a popup brings its own gem counter. The balance and the shown number are separate:
 * credits change at once, while the label counts its way there.
 */
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/screens/counters/CreditButton.hpp"
#include "taffyton/screens/counters/PopupCreditsHud.hpp"

namespace taffyton::test {
namespace {

class Counters : public ParkFixture {
protected:
    std::shared_ptr<CreditButton> startCoinCounter() {
        auto counter = driver().engine().display.stage().insert(newCoinCounter(context(), context().credits));
        // The counter is put straight on the stage, so the helper starts it itself.
        counter->gameObject_start();
        return counter;
    }
};

TEST_F(Counters, CatchUpTokenByTokenAndNeverPassTheBalance) {
    const auto counter = startCoinCounter();
    context().credits.addCredits(kCreditSoftCurrency, 125);

    // The balance is already 1125, but a token of 62 lets the counter go from 1000 to 1062 and no
    // further, with a value in between after 300 ms.
    context().bus.notify(kCreditAdded / kCreditSoftCurrency, 62);
    driver().wait(300);
    EXPECT_THAT(counter->label().getValue(), testing::AllOf(testing::Gt(1000), testing::Lt(1062)));
    driver().wait(350);
    EXPECT_EQ(counter->label().getValue(), 1062);

    // A change of balance told just before the last token must not make the counter stop short of
    // 1125.
    context().bus.notify(kCreditChanged / kCreditSoftCurrency);
    context().bus.notify(kCreditAdded / kCreditSoftCurrency, 63);
    EXPECT_TRUE(driver().waitUntil([&] { return counter->label().getValue() == 1125; }, 3000))
        << "the counter stopped at " << counter->label().getValue();
}

TEST_F(Counters, SqueezeALongNumberAndLetAShortOneOutAgain) {
    const auto counter = startCoinCounter();
    const auto widthFor = [&](double balance) {
        context().credits.setCredits(kCreditSoftCurrency, balance);
        counter->update();
        // The width is measured once the label has arrived, since it changes while the number is
        // counting.
        waitFor("the count", [&] { return counter->label().getValue() == balance; });
        return counter->label().contentWidth();
    };
    const double usual = widthFor(1000);
    EXPECT_NEAR(widthFor(123'456'789'012), 95, 0.01);
    // The squeeze has to be undone completely, not left on the label or added to the next one.
    EXPECT_DOUBLE_EQ(widthFor(1000), usual);
}

TEST_F(Counters, APopupsGemCounterHidesTheOtherWhileItLives) {
    bool hidden = false;
    const auto hide = context().bus.registerListener(kHideHardCurrency, [&] { hidden = true; });
    const auto show = context().bus.registerListener(kShowHardCurrency, [&] { hidden = false; });
    const auto hud = std::make_shared<PopupCreditsHud>(context(), context().credits);
    hud->gameObject_start();
    EXPECT_TRUE(hidden);
    hud->gameObject_stop();
    EXPECT_FALSE(hidden);
}

}  // namespace
}  // namespace taffyton::test
