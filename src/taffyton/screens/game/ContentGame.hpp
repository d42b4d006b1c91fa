#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/common/ScreenKit.hpp"
#include "taffyton/park/Ground.hpp"
#include "taffyton/park/PartyBalloons.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/progression/XPLevelUp.hpp"
#include "taffyton/screens/game/EventFigures.hpp"
#include "taffyton/screens/game/ParkSelection.hpp"
#include "taffyton/screens/game/ParkSpawner.hpp"
#include "taffyton/screens/game/RebootAnimation.hpp"

namespace qz {
class QZInteractionManager;
class QZSettingsFile;
}  // namespace qz

namespace taffyton {

class ButtonsHud;
class EventManagers;
class ExperienceManager;
class NewItemAlert;

/// The park: the screen that lies under all others for as long as the game runs. It only puts its parts
/// together, and they talk to the rest of the game over the bus.
class ContentGame final : public qz::Screen {
public:
    static constexpr std::string_view kPath = "Screens.ContentGame.ContentGame";

    /// What the park uses beside the kit and the buildings' services.
    struct Services {
        EventManagers& events;
        const ExperienceManager& experience;
        NewItemAlert& newBuildingAlert;
        NewItemAlert& newStandAlert;
        qz::QZInteractionManager& interactions;
        qz::QZSettingsFile& settings;  ///< for a reboot offer that is still to be answered
    };

    /// Its buildings are made with `buildings`, whose services the park's parts share.
    ContentGame(qz::QZContentStack& stack, const ScreenKit& screens, const BuildingEnv& buildings,
                const Services& services);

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

    const ScreenKit screens_;
    const BuildingEnv buildings_;
    const Services services_;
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
