#pragma once

#include "taffyton/buildings/Building.hpp"

namespace taffyton {

/// A worker house. It lends its one builder to a construction or an upgrade; who has it is not saved.
class BuildingResource final : public Building {
public:
    BuildingResource(const BuildingEnv& env, int uniqueId, const SavedBuilding& record);

    [[nodiscard]] BuildingState state() const override { return state_; }
    [[nodiscard]] BuildingLook look() const override { return {.idle = IdleAnimation::Once}; }

    /// Whether its builder is at home.
    [[nodiscard]] bool hasFreeBuilder() const { return resourceAvailable_; }
    void consumeResource();
    void returnResource();

private:
    void onStart() override;
    void offerForSale();
    void onBought();

    BuildingState state_;
    bool resourceAvailable_ = true;
};

}  // namespace taffyton
