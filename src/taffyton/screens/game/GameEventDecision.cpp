/*
 * Gives a decision event its figure: image and voice follow the builder in the record, the event
 * is reported as received on construction, and a tap opens the dialog and sends the figure off.
 * Arrival, balloon and leaving come from GameEventFigure.
 */
#include "taffyton/screens/game/GameEventDecision.hpp"

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/events/ContentDecision.hpp"

namespace taffyton {
namespace {

// Whoever is not Ginger gets Cherry's voice. looksOf() splits the same way for the image, so a new
// character has to be added in both.
const Sounds::Voice& voiceOf(const Sounds& sounds, Character builder) {
    return builder == Character::Ginger ? sounds.decision.ginger : sounds.decision.cherry;
}

GameEventFigure::Looks looksOf(const Sounds& sounds, Character builder) {
    return {.image = builder == Character::Ginger ? "mapevent_worker2" : "mapevent_worker1",
            .appear = voiceOf(sounds, builder).appear};
}

}  // namespace

GameEventDecision::GameEventDecision(const qz::SkeletalContext& context, const Sounds& sounds,
                                     TapTargets& targets, qz::QZAnalytics& screenNames,
                                     qz::QZCredits& credits, ContentStacks& stacks, Tile tile,
                                     const DecisionRecord& record)
    : GameEventFigure(context, sounds, targets, tile, looksOf(sounds, record.character),
                      kDecisionAvatarCleared),
      screenNames_(screenNames),
      credits_(credits),
      stacks_(stacks),
      record_(record) {
    // Set in the figure's own copy of the record. It points into `sounds`, which therefore has to
    // outlive the record.
    record_.sounds = &voiceOf(sounds, record.character);
    context.analytics.sendEventHit("Decision Events", record_.prettyName, "Received");
}

void GameEventDecision::onTapped() {
    stacks_.popups->pushContentAndStart<ContentDecision>(
        ScreenKit{context(), stacks_, sounds(), screenNames_}, credits_, record_);
    // Kept last: without a page, the figure is taken out of the grid at once and may not survive
    // the call.
    removeAvatar();
}

}  // namespace taffyton
