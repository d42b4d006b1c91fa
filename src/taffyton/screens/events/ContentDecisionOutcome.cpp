/*
 * Settles the outcome of a decision, then shows it. The constructor changes the balance and clears
 * the decision before anything is on screen; buildBalloon() later lays out the words, the amount
 * and an OK button. Leaving through OK, the close button or the back key ends in quit(), whose
 * onQuit sends kCreditChanged so that listening counters move to the new balance.
 */
#include "taffyton/screens/events/ContentDecisionOutcome.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {

// The dialog's fields, with the credit captured by onQuit, are taken from `outcome` before it is
// moved into outcome_. The constructor body must therefore read outcome_ and not the parameter.
ContentDecisionOutcome::ContentDecisionOutcome(qz::QZContentStack& stack, const ScreenKit& kit,
                                               qz::QZCredits& credits, OutcomeRecord outcome)
    : ContentEventBase(stack, kit,
                       {.title = outcome.title,
                        .character = outcome.character,
                        .mood = outcome.animation,
                        .screenName = "Pop-up - Decision Outcome",
                        .onCompleteEnterAnimation = outcome.onCompleteEnterAnimation,
                        .onQuit = [&bus = kit.rigs.bus,
                                   credit = outcome.rewardCredit] { bus.notify(kCreditChanged / credit); }}),
      outcome_(std::move(outcome)) {
    // A loss takes the balance down to nothing at worst.
    const std::string_view credit = outcome_.rewardCredit;
    // With a balance of 30, a reward of -50 becomes max(-50, -30) = -30, leaving 0. A positive
    // reward passes unchanged.
    const double amount = std::max(outcome_.reward, -credits.getCredits(credit));
    credits.addCredits(credit, amount);
    kit.rigs.bus.notify(kDecisionCleared);
    // Only gems are reported, with the amount really applied after the limit above.
    if (credit == kCreditHardCurrency) {
        kit.rigs.analytics.sendEventHit("HC Distribution", "Decision Events", fmt::to_string(amount), amount);
    }
}

void ContentDecisionOutcome::buildBalloon(engine::Group& balloon) {
    const auto words = addSpeech(balloon, outcome_.description);
    // The row follows the height of the words. They hang from y = -75, so words 40 high put it at
    // -75 + 40 + 20 = -15.
    const double rowY = words->y() + words->height() + 20;
    const auto icon = balloon.insert(context().style.newImage(
        {outcome_.rewardCredit == kCreditHardCurrency ? "icon_gem" : "icon_coin", eventStyles().sheet}));
    icon->setPosition({icon->width() / 2, rowY});
    // Anchored at its right end just left of the middle, so the number grows leftwards, away from
    // the icon.
    balloon.insert(context().style.newText({.label = formatNumberWithCommas(outcome_.reward),
                                            .style = eventStyles().text.buttonLabel,
                                            .x = -4,
                                            .y = rowY,
                                            .anchorX = 1}));
    const auto ok = balloon.insert(newPopupButton(*this, {.image = eventStyles().button.greenLarge,
                                                          .label = "OK",
                                                          .labelStyle = eventStyles().text.buttonLabel,
                                                          .action = [this] { quit(); }}));
    ok->setY(kBalloonSize.height / 2 - 22);
}

}  // namespace taffyton
