/*
 * Shows one credit's balance as a button whose number counts towards its target. Two signals move
 * the target: kCreditChanged sends it straight to the balance, while kCreditAdded raises it by one
 * delivered amount, never past the balance. Both go through countTo(), which records the target
 * before the label starts counting. The factories at the end make the coin and gem counters,
 * differing only in credit, holder image and layout.
 */
#include "taffyton/screens/counters/CreditButton.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton {
namespace {

struct CounterLayout {
    double fraction;
    double labelX;
    double maxWidth;
};

// With this transition the label covers 0.1 units a millisecond for at most a second: a change of
// 50 takes 500 ms, while 100 and 5000 both take 1000 ms.
std::shared_ptr<CreditButton> newCounter(const qz::UiContext& ui, const qz::QZCredits& credits,
                                         std::string_view credit, const qz::ImageStyle& holder,
                                         CounterLayout layout) {
    auto counter = std::make_shared<CreditButton>(
        ui, credits,
        CreditButton::Params{
            .button = {.contents = buttonBuilder(ui, holder)},
            .credit = credit,
            .text = {.text = {.style = parkStyles().text.creditLabel, .x = layout.labelX, .y = -2},
                     .maxWidth = layout.maxWidth,
                     .format = formatNumberWithCommas},
            .transition = {.speed = 0.1, .maxTime = 1000}});
    counter->setPosition(counterPosition(ui.screen, layout.fraction));
    return counter;
}

}  // namespace

// Member order matters here: balance() reads credits_ and credit_, so both must be initialised
// before currentTargetAmount_. Since credit_ is only a view, the characters behind it must outlive
// the counter. The label starts on the current balance without counting up from zero.
CreditButton::CreditButton(const qz::UiContext& ui, const qz::QZCredits& credits, Params params)
    : ButtonOf(ui, std::move(params.button)),
      GameObject(ui),
      credits_(credits),
      credit_(params.credit),
      textTransition_(std::move(params.transition)),
      label_(contents().asGroup()->add<UpdatableText>(ui, std::move(params.text))),
      currentTargetAmount_(balance()) {
    label_->setValueWithoutAnimation(currentTargetAmount_);
    gameObject_insert(*label_);
}

// The balance may have moved between construction and start, so the counter catches up before it
// listens. Adding to the target, not to the number on show, keeps quick arrivals from losing the
// rest of a running count. With a balance of 150 and a target of 100, an arrival of 20 gives 120;
// a further 40 gives min(150, 160) = 150.
void CreditButton::onStart() {
    update();
    listenUntilStop(kCreditChanged / credit_, [this] { update(); });
    listenUntilStop(kCreditAdded / credit_,
                    [this](double amount) { countTo(std::min(balance(), currentTargetAmount_ + amount)); });
}

void CreditButton::update() {
    countTo(balance());
}

void CreditButton::countTo(double amount) {
    currentTargetAmount_ = amount;
    label_->setValue(amount, textTransition_);
}

double CreditButton::balance() const {
    return credits_.getCredits(credit_);
}

// On a screen that runs from 0 to 480, the coins' fraction of 307/480 gives x = 307. On wider
// screens the counters spread out in proportion.
engine::Vec2 counterPosition(const qz::ScreenDimensions& screen, double fraction) {
    return {std::lerp(screen.screenLeft, screen.screenRight, fraction), screen.screenTop + 27};
}

std::shared_ptr<CreditButton> newCoinCounter(const qz::UiContext& ui, const qz::QZCredits& credits) {
    return newCounter(ui, credits, kCreditSoftCurrency, parkStyles().button.hudSoftCurrency,
                      {.fraction = kCoinCounterAt, .labelX = 14, .maxWidth = 95});
}

std::shared_ptr<CreditButton> newGemCounter(const qz::UiContext& ui, const qz::QZCredits& credits) {
    return newCounter(ui, credits, kCreditHardCurrency, parkStyles().button.hudHardCurrency,
                      {.fraction = kGemCounterAt, .labelX = 15, .maxWidth = 62});
}

}  // namespace taffyton
