#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "taffyton/park/Ground.hpp"
#include "taffyton/park/PartyBalloons.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/progression/XPLevelUp.hpp"
#include "taffyton/screens/game/EventFigures.hpp"
#include "taffyton/screens/game/ParkSelection.hpp"
#include "taffyton/screens/game/ParkSpawner.hpp"
#include "taffyton/screens/game/RebootAnimation.hpp"

namespace taffyton {

struct BuildingEnv;
class ButtonsHud;
struct GameContext;

/// The park: the screen that lies under all others for as long as the game runs. It only puts its parts
/// together, and they talk to the rest of the game over the bus.
class ContentGame final : public qz::Screen {
public:
    static constexpr std::string_view kPath = "Screens.ContentGame.ContentGame";

    /// Its buildings are made with `buildings`.
    ContentGame(qz::QZContentStack& stack, const GameContext& game, const BuildingEnv& buildings);

    [[nodiscard]] ScrollableGrid& scrollableGrid() const { return *grid_; }
    [[nodiscard]] std::shared_ptr<Building> centralBuilding() const { return spawner_.centralBuilding(); }
    [[nodiscard]] ButtonsHud& buttonsHud() const { return *buttonsHud_; }
    [[nodiscard]] const ParkSelection& selection() const { return selection_; }

    void layOut() override;

private:
    void onStart() override;
    void onStop() override;
    [[nodiscard]] std::vector<GameObject*> parts();
    void layInteractionPages();
    void layOutQuietly();
    void spawn();
    void replaceParkAfterReboot();

    const GameContext& game_;
    std::shared_ptr<ScrollableGrid> grid_;
    std::shared_ptr<ButtonsHud> buttonsHud_;
    Ground ground_;
    ParkSpawner spawner_;
    EventFigures eventFigures_;
    ParkSelection selection_;
    XPLevelUp xpLevelUpManager_;
    PartyBalloons partyBalloons_;
    RebootAnimation rebootAnimation_;
};

}  // namespace taffyton
