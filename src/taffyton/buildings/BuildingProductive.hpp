#pragma once

#include "taffyton/buildings/Producer.hpp"

namespace taffyton {

/// A ride. Once built the player opens it; from then on it fills with visitors, is started, runs and is
/// collected, round and round.
class BuildingProductive final : public Producer {
public:
    BuildingProductive(const BuildingEnv& env, int uniqueId, const SavedBuilding& record);

    void finishFilling() override;
    [[nodiscard]] BuildingLook look() const override;

private:
    void enter(BuildingState state) override;
    void enterBuilding();
    void enterWaitingForOpen();
    void enterIdle();
    void enterWaitingForStart();
    void enterProducing();
    void claimOpen();
    void startRide();
};

}  // namespace taffyton
