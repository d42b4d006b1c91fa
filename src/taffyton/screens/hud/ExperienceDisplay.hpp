#pragma once

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {
struct UiContext;
}  // namespace qz

namespace taffyton {

class ExperienceManager;

/// The player's level, and their experience against that of the next level. The level changes at once; the
/// experience waits for its tokens.
class ExperienceDisplay final : public engine::Group, public qz::GameObject {
public:
    ExperienceDisplay(const qz::UiContext& ui, const ExperienceManager& experience);

private:
    void onStart() override;
    /// Shows `amount`, or the player's total when that is less.
    void show(double amount);

    const ExperienceManager& experience_;
    qz::TextPtr levelLabel_;
    qz::TextPtr experienceLabel_;
    double currentAmount_ = 0;
};

}  // namespace taffyton
