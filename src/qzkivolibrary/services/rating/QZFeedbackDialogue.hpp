#pragma once

#include <string>
#include <vector>

#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/ui/i18n/TranslationOptions.hpp"

namespace qz {

struct ErrorAlert;
struct UiContext;

/// The texts are localisation keys or plain texts.
struct FeedbackDialogueConfig {
    struct Action {
        std::string buttonLabel{};
        Callback<> run{};
    };

    std::string title{};
    std::string message{};
    TranslationOptions messageOptions{};
    /// One button each.
    std::vector<Action> actions{};
    /// Runs when the alert is dismissed without a button.
    Callback<> cancel{};
};

namespace QZFeedbackDialogue {

/// Shows an alert whose buttons run the actions.
void show(const UiContext& ui, FeedbackDialogueConfig config);

}  // namespace QZFeedbackDialogue

void showErrorAlert(const UiContext& ui, const ErrorAlert& alert);

}  // namespace qz
