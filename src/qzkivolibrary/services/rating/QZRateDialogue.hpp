#pragma once

#include <memory>
#include <optional>

#include "qzkivolibrary/services/interaction/QZInteractionConfig.hpp"
#include "qzkivolibrary/services/rating/FeedbackParams.hpp"

namespace qz {

struct RateDialogueConfig {
    RateAlert rateAlert{};
    StylesheetRef<QZContentRatingStylesheet> stylesheet{};
    /// Shown when rating is not possible.
    std::optional<ErrorAlert> errorAlert{};
    QZContentStack* contentStack = nullptr;
};

/// Asks the player to rate the app.
class QZRateDialogue {
public:
    explicit QZRateDialogue(const ServicesContext& services);

    /// Pushes the rating screen, and answers whether rating is possible.
    bool show(const RateDialogueConfig& config);

    /// The stack for callers that name none. While there is none, the dialogue makes its own, in front.
    void setContentStack(QZContentStack& stack);

private:
    const ServicesContext& services_;
    std::weak_ptr<QZContentStack> contentStack_;
};

/// The rate dialogue as the action of an interaction.
[[nodiscard]] InteractionAction rateDialogueAction(RateDialogueConfig config);
/// An action that rates at once, without asking.
void QZRateAction(const ServicesContext& services, const InteractionParams& params);

}  // namespace qz
