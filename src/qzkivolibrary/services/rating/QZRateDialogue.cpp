/*
 * Puts the rating screen in front of the player when rating is possible, and otherwise shows the
 * configured error alert, if there is one. The dialogue opens by a direct call or through an
 * interaction action that carries its configuration along; a second action skips the dialogue and
 * goes straight to the rating call.
 */
#include "qzkivolibrary/services/rating/QZRateDialogue.hpp"

#include <utility>

#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/contents/OwnStack.hpp"
#include "qzkivolibrary/services/contents/QZContentRating.hpp"
#include "qzkivolibrary/services/rating/QZFeedbackDialogue.hpp"
#include "qzkivolibrary/services/rating/QZRate.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {

QZRateDialogue::QZRateDialogue(const ServicesContext& services) : services_(services) {}

bool QZRateDialogue::show(const RateDialogueConfig& config) {
    if (!services_.rate.canRate()) {
        if (config.errorAlert) showErrorAlert(services_, *config.errorAlert);
        return false;
    }
    QZContentStack& stack = config.contentStack ? *config.contentStack : ownStack(services_, contentStack_);
    stack.pushContentAndStart<QZContentRating>(services_, {config.rateAlert, config.stylesheet});
    return true;
}

void QZRateDialogue::setContentStack(QZContentStack& stack) {
    // Held weakly, so the dialogue does not keep the stack alive.
    contentStack_ = engine::weakFrom(stack);
}

InteractionAction rateDialogueAction(RateDialogueConfig config) {
    return [defaults = std::move(config)](const ServicesContext& services, const InteractionParams& params) {
        // Each run fills in a copy, so a stack named by one call's parameters does not stick to
        // the defaults for the next.
        RateDialogueConfig merged = defaults;
        if (params.contentStack) merged.contentStack = params.contentStack;
        services.rateDialogue.show(merged);
    };
}

void QZRateAction(const ServicesContext& services, const InteractionParams& /*params*/) {
    services.rate.rate();
}

}  // namespace qz
