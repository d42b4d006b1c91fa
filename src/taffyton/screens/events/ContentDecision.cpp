/*
 * Asks the question with two answer buttons and turns the chosen one into an outcome dialog.
 * buildBalloon() ties each button to winning or losing, and answer() reports the choice, completes
 * the matching outcome record and pushes the outcome while this dialog finishes. That path does
 * not go through quit(), so no "Quit" event is sent, and the decision is cleared by the outcome's
 * constructor.
 */
#include "taffyton/screens/events/ContentDecision.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/screens/events/ContentDecisionOutcome.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {
namespace {

constexpr double kLabelWidth = 80;
constexpr std::string_view kCategory = "Decision Events";

}  // namespace

// The base is initialised before record_, so the record is still whole when its title, mood and
// name are read; it is moved only afterwards.
ContentDecision::ContentDecision(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZCredits& credits,
                                 DecisionRecord record)
    : ContentEventBase(
          stack, kit,
          {.title = record.title,
           .character = record.character,
           .mood = record.animation,
           .screenName = "Pop-up - Decision Event",
           .eventClearNotification = kDecisionCleared,
           .openAnalytic = AnalyticsEvent{std::string(kCategory), record.prettyName, "Opened"},
           .closeWithDismissAnalytic = AnalyticsEvent{std::string(kCategory), record.prettyName, "Quit"}}),
      credits_(credits),
      record_(std::move(record)) {}

void ContentDecision::buildBalloon(engine::Group& balloon) {
    addSpeech(balloon, record_.decision);
    const bool winOnLeft = context().engine.random.fraction() > 0.5;
    for (const bool left : {true, false}) {
        // Exactly one button wins. If winOnLeft is false, the left one gets true == false, a loss,
        // and the right one false == false, a win.
        const bool wins = left == winOnLeft;
        const auto button = balloon.insert(newPopupButton(
            *this, {.image = eventStyles().button.greenLarge, .action = [this, wins] { answer(wins); }}));
        const auto label = contentsOf(*button).insert(context().style.newText(
            {.label = wins ? record_.win : record_.lose, .style = eventStyles().text.buttonLabel, .y = -2}));
        // Only the width shrinks, and only for labels that are too long: one 100 wide is scaled by
        // 80 / 100 = 0.8.
        if (label->width() > kLabelWidth) label->setXScale(kLabelWidth / label->width());
        button->setPosition({(left ? -1 : 1) * kBalloonSize.width / 4, kBalloonSize.height / 2 - 22});
    }
}

void ContentDecision::answer(bool won) {
    // Only the first tap counts. Without the flag, a second tap while the dialog leaves could
    // report and pay another outcome.
    if (std::exchange(answered_, true)) return;
    context().analytics.sendEventHit(kCategory, record_.prettyName, won ? "Won" : "Lost", won ? 1 : 0);
    // Works on a copy, because the outcome needs the decision's title and perhaps a sound added to
    // it.
    OutcomeRecord outcome = won ? record_.winConfig : record_.loseConfig;
    outcome.title = record_.title;
    // Without a voice the outcome enters silently. The sign of the reward picks the sound, not the
    // answer, so a reward of 0 plays the fail sound.
    if (const Sounds::Voice* voice = record_.sounds) {
        const qz::SoundPtr sound = outcome.reward > 0 ? voice->success : voice->fail;
        // Captures the audio and the sound but not this dialog, which may be gone by the time the
        // outcome has entered.
        outcome.onCompleteEnterAnimation = [&audio = context().audio, sound] { audio.playSound(sound); };
    }
    finish([this, outcome = std::move(outcome)]() mutable {
        contentStack().pushUnderContentAndStart<ContentDecisionOutcome>(*this, kit(), credits_,
                                                                        std::move(outcome));
    });
}

}  // namespace taffyton
