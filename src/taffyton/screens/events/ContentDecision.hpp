#pragma once

#include <string_view>

#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/screens/events/ContentEventBase.hpp"

namespace qz {
class QZCredits;
}  // namespace qz

namespace taffyton {

/// A builder asks a question. The two answers stand in random places; one pays gems, the other coins, and the
/// outcome comes up as this dialog leaves. Closing it drops the decision unanswered.
class ContentDecision final : public ContentEventBase {
public:
    static constexpr std::string_view kPath = "Screens.ContentEvents.ContentDecision";

    /// The outcome pays into `credits`.
    ContentDecision(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZCredits& credits,
                    DecisionRecord record);

private:
    void buildBalloon(engine::Group& balloon) override;
    void answer(bool won);

    qz::QZCredits& credits_;
    DecisionRecord record_;
    bool answered_ = false;
};
}  // namespace taffyton
