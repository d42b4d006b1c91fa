#pragma once

#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/screens/game/GameEventFigure.hpp"

namespace qz {
class QZAnalytics;
class QZCredits;
}  // namespace qz

namespace taffyton {

class ContentStacks;

/// A builder with a question. A tap opens the decision and sends the builder off.
class GameEventDecision final : public GameEventFigure {
public:
    /// `screenNames` and `credits` are the decision dialog's; it opens on the popups of `stacks`.
    GameEventDecision(const qz::SkeletalContext& context, const Sounds& sounds, TapTargets& targets,
                      qz::QZAnalytics& screenNames, qz::QZCredits& credits, ContentStacks& stacks, Tile tile,
                      const DecisionRecord& record);

private:
    void onTapped() override;

    qz::QZAnalytics& screenNames_;
    qz::QZCredits& credits_;
    ContentStacks& stacks_;
    DecisionRecord record_;
};

}  // namespace taffyton
