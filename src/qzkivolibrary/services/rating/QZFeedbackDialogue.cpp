/*
 * Translates a dialogue's texts, shows them as an engine alert and routes the answer back to the
 * matching callback.
 */
#include "qzkivolibrary/services/rating/QZFeedbackDialogue.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/services/Translated.hpp"
#include "qzkivolibrary/services/rating/FeedbackParams.hpp"

namespace qz {

void QZFeedbackDialogue::show(const UiContext& ui, FeedbackDialogueConfig config) {
    engine::Alert alert{
        translated(ui, config.title), translated(ui, config.message, config.messageOptions), {}};
    // Buttons are added in the order of the actions, because the answer comes back as an index
    // into them.
    for (const auto& action : config.actions) alert.buttons.push_back(translated(ui, action.buttonLabel));

    // The alert is answered after show has returned, so the lambda owns the config. showErrorAlert
    // sets neither run nor cancel, so an empty Callback has to be callable.
    auto answer = [config = std::move(config)](std::optional<std::size_t> button) {
        (button ? config.actions[*button].run : config.cancel)();
    };
    ui.engine.alerts.show(std::move(alert), std::move(answer)).detach();
}

void showErrorAlert(const UiContext& ui, const ErrorAlert& alert) {
    QZFeedbackDialogue::show(ui,
                             {.title = alert.title, .message = alert.message, .actions = {{alert.button}}});
}

}  // namespace qz
