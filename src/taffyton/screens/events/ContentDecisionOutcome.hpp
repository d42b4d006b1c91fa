#pragma once

#include <string_view>

#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/screens/events/ContentEventBase.hpp"

namespace qz {
class QZCredits;
}  // namespace qz

namespace taffyton {

/// Shows what came of an answer and pays its reward, at once: the decision is cleared as soon as this is
/// built, so it does not come back whatever happens to the dialog.
class ContentDecisionOutcome final : public ContentEventBase {
public:
    static constexpr std::string_view kPath = "Screens.ContentEvents.ContentDecisionOutcome";

    /// Pays the reward into `credits`.
    ContentDecisionOutcome(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZCredits& credits,
                           OutcomeRecord outcome);

private:
    void buildBalloon(engine::Group& balloon) override;

    OutcomeRecord outcome_;
};

}  // namespace taffyton
