#pragma once

#include <memory>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/screens/hud/BuildingHuds.hpp"

namespace taffyton {

class Building;
class EventFigures;
class TapTargets;

/// Decides what a tap on the park means, remembers the selected building and shows its panel.
class ParkSelection final : public qz::GameObject {
public:
    /// The panels are made with `huds` and go on top of `screen`. A tap picks among `targets` only what the
    /// tutorial allows.
    ParkSelection(BuildingHudEnv huds, const TapTargets& targets, engine::Group& screen,
                  EventFigures& events);

    void tapAt(engine::Vec2 worldPoint);

    /// Null when there is none.
    [[nodiscard]] std::shared_ptr<Building> selectedBuilding() const { return selectedBuilding_.lock(); }
    [[nodiscard]] std::shared_ptr<BuildingHud> buildingHud() const { return buildingHud_.lock(); }

private:
    void onStart() override;
    void onStop() override { forget(); }
    void onSelected(Building& building);
    void onDeselected(const Building& building);
    void onUpdateHud(Building& building);
    void deselectBuildingAction(bool forced);
    /// As a tap away, except that a building being placed is given up even after a failed payment, as its
    /// decline button would.
    void onBackKey();
    void forget();
    void showHud(Building& building);
    void finishHud();

    const BuildingHudEnv huds_;
    const TapTargets& targets_;
    engine::Group& screen_;
    EventFigures& events_;
    std::weak_ptr<Building> selectedBuilding_;
    std::weak_ptr<BuildingHud> buildingHud_;
    HudType hudType_ = HudType::Name;
    std::vector<engine::Handle> whileSelected_;
};

}  // namespace taffyton
