#pragma once

#include <optional>

#include "taffyton/buildings/Producer.hpp"

namespace taffyton {

/// A stand. It needs no opening, filling or starting: `Idle` is its production, which begins when the
/// construction ends and again at each collection.
class BuildingProductiveLite final : public Producer {
public:
    BuildingProductiveLite(const BuildingEnv& env, int uniqueId, const SavedBuilding& record);

    [[nodiscard]] BuildingLook look() const override;

private:
    void enter(BuildingState state) override;
    void leave(BuildingState state) override;
    void enterBuilding();
    void exitBuilding();
    void enterIdle();

    /// When the construction ended, perhaps while the game was closed. The first run counts from then.
    std::optional<double> builtAt_;
};

}  // namespace taffyton
