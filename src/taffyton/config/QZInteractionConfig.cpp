/*
 * Builds the two rating prompts, which share one dialogue and differ in their id, their delay and
 * the condition on an accepted rating. Both also test for a refused rating and for the days since
 * the dialogue was displayed.
 */
#include "taffyton/config/QZInteractionConfig.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "qzkivolibrary/services/interaction/QZInteractionCommonActions.hpp"
#include "qzkivolibrary/services/rating/QZRateDialogue.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"

namespace taffyton {

qz::QZInteractionConfig interactionConfig(const qz::QZTagsManager& tags, bool hasStorePage) {
    using namespace qz::commonActions;

    qz::RateDialogueConfig dialogue{.rateAlert = {.title = "Rate for more Updates!",
                                                  .message = "Rate us so we can keep updates coming! Thanks!",
                                                  .rateButton = "Lets do it!",
                                                  .rateLaterButton = "Not now.",
                                                  .rateCancelButton = "No, Thanks."}};
    // Set before `add` is called, since each call builds its action from the dialogue as it stands
    // then.
    if (hasStorePage) dialogue.errorAlert = {"Rate Alert", "Rate is unavailable at the moment.", "Close"};

    qz::QZInteractionConfig config;
    const auto add = [&](const std::string& id, const qz::Criterion::Condition& acceptance) {
        // The delay is looked up under the prompt's own id, so a new prompt also needs a record
        // with a "minDelayInDays" number in this table.
        const auto days =
            qz::requiredField<double>(tags.getTable("QZInteractionConfig")[id], "minDelayInDays");
        config.interactions[id] = {
            .criteria = {{"acceptedRating", {false, update::flagVersion, acceptance}},
                         {"refusedRating", {false, update::flagVersion, condition::flagOnCurrentVersion}},
                         {"displayedRateDialogue", {days, update::value, condition::timeDiffInDays}}},
            .action = qz::rateDialogueAction(dialogue)};
    };
    add(std::string(kRateInteraction), condition::flagOnCurrentVersion);
    add(std::string(kRateOnUpdateInteraction), condition::flagVersion);
    return config;
}

}  // namespace taffyton
