/*
 * Turns taps, the back key and signals on the bus into one selection with one panel. A tap does
 * not set the selection itself: it asks a building to select or deselect, and the stored selection
 * changes when the building's signal reaches `onSelected` or `onDeselected`, or when this object
 * stops. The building and the panel are held weakly, so either may go away and then reads as null.
 * The listeners needed only during a selection live in `whileSelected_` and are dropped with it.
 */
#include "taffyton/screens/game/ParkSelection.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/park/TapTargets.hpp"
#include "taffyton/screens/game/EventFigures.hpp"

namespace taffyton {

ParkSelection::ParkSelection(BuildingHudEnv huds, const TapTargets& targets, engine::Group& screen,
                             EventFigures& events)
    : GameObject(huds.rigs), huds_(huds), targets_(targets), screen_(screen), events_(events) {}

void ParkSelection::onStart() {
    listenUntilStop(kIsSomethingSelected, [this] { return selectedBuilding() || events_.isFindUnderWay(); });
    listenUntilStop(kBuildingSelected, [this](Building& building) { onSelected(building); });
    listenUntilStop(kBuildingDeselected, [this](Building& building) { onDeselected(building); });
    listenUntilStop(kUpdateHud, [this](Building& building) { onUpdateHud(building); });
}

void ParkSelection::tapAt(engine::Vec2 worldPoint) {
    // While a building is selected, a tap only asks for its deselection and picks nothing, so
    // choosing another takes a second tap.
    if (selectedBuilding()) return deselectBuildingAction(/*forced=*/false);
    const auto picked = targets_.pickAt(worldPoint);
    if (!picked || !huds_.tutorial.allowsTapOn(*picked)) return;
    // During a find the picked thing is passed on as an answer and is not selected.
    if (events_.isFindUnderWay()) {
        huds_.rigs.bus.notify(kFindProcess, *picked);
    } else {
        picked->selectDeselect();
    }
}

void ParkSelection::deselectBuildingAction(bool forced) {
    const auto building = selectedBuilding();
    if (!building) return;
    // A building in state `Build` is still being placed, so an unforced call declines the build
    // instead of just deselecting. `forced` skips that question.
    if (forced || building->state() != BuildingState::Build) {
        building->deselect();
    } else {
        building->declineBuild();
    }
}

void ParkSelection::onBackKey() {
    const auto building = selectedBuilding();
    Placement* placement = building ? building->placement() : nullptr;
    // Before any attempt to pay, the back key does the same as a tap. After one, it goes to the
    // placement directly and does not pass through `declineBuild`.
    if (placement == nullptr || !placement->hasTriedToPay()) return deselectBuildingAction(/*forced=*/false);
    huds_.rigs.audio.playSound(huds_.sounds.menu.buttonClose);
    placement->decline();
}

void ParkSelection::onSelected(Building& building) {
    // The shop and the popups can select a building without a tap on the park, and there is only one panel.
    if (selectedBuilding().get() != &building) deselectBuildingAction(/*forced=*/true);
    // Runs even when the same building is selected again, so that its listeners are not registered
    // twice and its old panel goes.
    forget();

    selectedBuilding_ = engine::weakFrom(building);
    const auto deselect = [this] { deselectBuildingAction(/*forced=*/false); };
    whileSelected_.push_back(huds_.rigs.backKey.insertBackKeyListener([this] { onBackKey(); }));
    whileSelected_.push_back(huds_.rigs.bus.registerListener(kDeselectCurrent, *this, deselect));
    whileSelected_.push_back(huds_.rigs.bus.registerListener(
        kForceDeselect, *this, [this] { deselectBuildingAction(/*forced=*/true); }));
    events_.finishHud();
    showHud(building);
}

void ParkSelection::onDeselected(const Building& building) {
    // A late signal from a building that is no longer the selected one must not close the panel of
    // the one that is.
    if (selectedBuilding().get() == &building) forget();
}

void ParkSelection::forget() {
    whileSelected_.clear();
    selectedBuilding_.reset();
    finishHud();
}

void ParkSelection::onUpdateHud(Building& building) {
    if (selectedBuilding().get() != &building) return;
    // The action and progress panels follow their building by themselves.
    const HudType wanted = hudTypeOf(building);
    // So `Progress` after `Progress` leaves the panel alone, `Progress` after `Action` replaces
    // it, and `Name` after `Name` builds it anew.
    if (wanted == hudType_ && (wanted == HudType::Action || wanted == HudType::Progress)) return;
    finishHud();
    showHud(building);
}

void ParkSelection::showHud(Building& building) {
    hudType_ = hudTypeOf(building);
    // The panel is both a node on `screen_` and a child object of this one. It leaves both by
    // itself once its exit slide is over.
    const auto panel = screen_.insert(newBuildingHud(huds_, building));
    buildingHud_ = panel;
    gameObject_insert(*panel);
}

void ParkSelection::finishHud() {
    // The pointer is emptied first, so the old panel can still be sliding out while `showHud`
    // stores the next one.
    if (const auto panel = std::exchange(buildingHud_, {}).lock()) panel->finish();
}

}  // namespace taffyton
