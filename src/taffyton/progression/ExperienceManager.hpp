#pragma once

#include <vector>

namespace taffyton {

class CurrentCastle;
class Park;
struct GameplayTuning;

struct ExperienceAmounts {
    int currentLevel = 1;
    double amountExp = 0;
    /// The total at which the next level begins; infinite at the highest level.
    double amountToNextLevel = 0;
};

/// Works out the player's experience and level from what stands in the park. Neither is stored.
class ExperienceManager {
public:
    ExperienceManager(const Park& park, const GameplayTuning& gameplay, const CurrentCastle& castle);

    [[nodiscard]] ExperienceAmounts getAmounts() const;

private:
    const Park& park_;
    const CurrentCastle& castle_;
    std::vector<double> thresholds_;  // where each level from the second on begins
};

}  // namespace taffyton
