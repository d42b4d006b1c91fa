#include "taffyton/screens/counters/CreditButton.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/GameContext.hpp"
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

std::shared_ptr<CreditButton> newCounter(const GameContext& game, std::string_view credit,
                                         const qz::ImageStyle& holder, CounterLayout layout) {
    auto counter = std::make_shared<CreditButton>(
        game, CreditButton::Params{
                  .button = {.contents = buttonBuilder(game, holder)},
                  .credit = credit,
                  .text = {.text = {.style = parkStyles().text.creditLabel, .x = layout.labelX, .y = -2},
                           .maxWidth = layout.maxWidth,
                           .format = formatNumberWithCommas},
                  .transition = {.speed = 0.1, .maxTime = 1000}});
    counter->setPosition(counterPosition(game, layout.fraction));
    return counter;
}

}  // namespace

CreditButton::CreditButton(const GameContext& game, Params params)
    : ButtonOf(game, std::move(params.button)),
      GameObject(game),
      game_(game),
      credit_(params.credit),
      textTransition_(std::move(params.transition)),
      label_(contents().asGroup()->add<UpdatableText>(game, std::move(params.text))),
      currentTargetAmount_(balance()) {
    label_->setValueWithoutAnimation(currentTargetAmount_);
    gameObject_insert(*label_);
}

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
    return game_.credits.getCredits(credit_);
}

engine::Vec2 counterPosition(const GameContext& game, double fraction) {
    return {std::lerp(game.screen.screenLeft, game.screen.screenRight, fraction), game.screen.screenTop + 27};
}

std::shared_ptr<CreditButton> newCoinCounter(const GameContext& game) {
    return newCounter(game, kCreditSoftCurrency, parkStyles().button.hudSoftCurrency,
                      {.fraction = kCoinCounterAt, .labelX = 14, .maxWidth = 95});
}

std::shared_ptr<CreditButton> newGemCounter(const GameContext& game) {
    return newCounter(game, kCreditHardCurrency, parkStyles().button.hudHardCurrency,
                      {.fraction = kGemCounterAt, .labelX = 15, .maxWidth = 62});
}

}  // namespace taffyton
