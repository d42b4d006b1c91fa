#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/storage/ClockRecord.hpp"
#include "taffyton/buildings/BorrowedBuilder.hpp"
#include "taffyton/buildings/BuildingClock.hpp"
#include "taffyton/buildings/BuildingLook.hpp"
#include "taffyton/buildings/BuildingRecord.hpp"
#include "taffyton/buildings/Progress.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/config/BuildingKinds.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/park/Pickable.hpp"

namespace qz {
class QZRealWorldClocks;
}  // namespace qz

namespace taffyton {

struct BuildingConfig;
struct BuildingEnv;
class BuildingMainGroup;
class Placement;
struct SavedBuilding;

/// Tiles along a side of a building of that type.
[[nodiscard]] int sizeOf(BuildingType type);

/// What the rides, the stands, the worker houses and the castle share. BuildingFactory.hpp makes them. A
/// building enters its first state as it is made, before it is on the grid.
class Building : public Pickable {
public:
    ~Building() override;

    // What it is.

    [[nodiscard]] BuildingType buildingType() const { return type_; }
    /// Its entry of the catalog. Null for the castle.
    [[nodiscard]] const BuildingConfig* config() const { return config_; }
    /// Empty for the castle.
    [[nodiscard]] std::string_view id() const;
    /// The place of its saved record; 0 for the castle. A declined building's goes to the next one.
    [[nodiscard]] int uniqueId() const { return uniqueId_; }
    [[nodiscard]] virtual std::string prettyName() const;
    [[nodiscard]] int size() const { return sizeOf(type_); }
    [[nodiscard]] bool isDraggable() const { return type_ != BuildingType::Central; }
    [[nodiscard]] bool paintable() const;
    [[nodiscard]] bool cannotBreak() const { return cannotBreak_; }

    // What it is doing.

    [[nodiscard]] virtual BuildingState state() const = 0;
    /// After a reboot it lingers for a while, but its id and its clock's key are the new park's: it writes
    /// nothing, and neither pays nor charges.
    [[nodiscard]] bool hasOutlivedPark() const { return outlivedPark_; }
    /// Null when it has none. Good until the state changes.
    [[nodiscard]] const Progress* progress() const { return progress_ ? &*progress_ : nullptr; }
    /// Whether a tap opens, starts, collects, repairs or claims, instead of selecting.
    [[nodiscard]] bool hasPendingAction() const { return pendingAction_ != nullptr; }
    [[nodiscard]] bool pendingActionIsClaimAction() const;
    /// Does nothing without one.
    void runPendingAction();
    [[nodiscard]] virtual std::optional<SelectedAction> selectedAction() const { return std::nullopt; }
    /// Does nothing without one.
    virtual void runSelectedAction() {}

    // Its clock.

    [[nodiscard]] qz::QZRealWorldClocks& buildingClocks() const { return clock_.clocks(); }
    [[nodiscard]] const std::string& clockKey() const { return clock_.key(); }
    /// Nothing while it has no clock.
    [[nodiscard]] std::optional<qz::ClockValues> clockValues() const { return clock_.values(); }
    /// The gems that ending the construction or the upgrade costs now. Nothing when neither is under way.
    [[nodiscard]] std::optional<double> getHurryCost() const;
    /// Ends the construction or the upgrade, for which the caller has charged. Does nothing when neither is
    /// under way any longer.
    void hurry();
    void pauseClock() { clock_.pause(); }
    void resumeClock() { clock_.resume(); }
    void clearClock() { clock_.clear(); }

    // Selection and place.

    /// Runs the pending action of a building that is not selected, and otherwise toggles the selection.
    void selectDeselect() override;
    /// If it is selected: puts it back when it stands on taken tiles, and deselects it.
    void deselect();
    [[nodiscard]] bool selectedMode() const { return selectedMode_; }
    void moveTo(Tile tile);
    [[nodiscard]] bool canPlaceInThisTile() const { return canPlaceInThisTile_; }
    /// Null unless it is being placed.
    [[nodiscard]] Placement* placement() const;
    /// The player has turned away from a building that is being placed: gives it up, unless they have tried
    /// to pay for it.
    void declineBuild();

    // Looks.

    [[nodiscard]] int colorIndex() const { return colorIndex_; }
    /// Repaints it on the map, and saves the colour.
    void paint(int colorIndex);
    [[nodiscard]] const std::string& decorationSkin() const { return decorationSkin_; }
    [[nodiscard]] virtual BuildingLook look() const = 0;
    /// Its page of `Layer::BuildingMain`, or of `Layer::BuildingDrag` while it is selected to be dragged, if
    /// that is built.
    [[nodiscard]] std::shared_ptr<BuildingMainGroup> getMainGroupIfExists() const;
    /// Shows a reward, which the caller has granted, as tokens that hop out one after another: the coins of
    /// a collection, a repair or a find, the experience of a purchase or an upgrade.
    void dropTokensAnimation(Amount reward);

protected:
    /// A building of the catalog. One that is yet to be placed takes the next clock set, not the record's.
    Building(const BuildingEnv& env, int uniqueId, const SavedBuilding& record);
    /// The castle.
    Building(const BuildingEnv& env, Tile position, std::string clockKey, int clockManagerIndex);

    /// What it and its pages are built with.
    [[nodiscard]] const BuildingEnv& env() const { return env_; }
    void onStart() override;
    /// The player has just selected it, before anyone hears of it.
    virtual void onSelected() {}

    /// Offers the building for sale. For the constructor of one that is being placed.
    void setPlacement(std::unique_ptr<Placement> placement);
    void setProgress(std::optional<Progress> progress) { progress_ = std::move(progress); }
    void setPendingAction(std::function<void()> action) { pendingAction_ = std::move(action); }
    /// Brings the map and the HUD up to date with the state.
    void announce(HudUpdate update = {});
    void refreshLook() const;
    void play(const qz::SoundPtr& sound) const;

    /// For a rule of its own that keeps the clock.
    [[nodiscard]] BuildingClock& clock() { return clock_; }
    /// Starts the clock, unless there is one: a clock that was restored or resumed goes on.
    void startClock(double time) { clock_.start(time); }
    void setClock(const qz::ClockRecord& clock) { clock_.set(clock); }
    void restartClock(double time) { clock_.restart(time); }

    /// Takes a free builder at random, if there is one.
    void reserveWorker() { builder_.take(); }
    void releaseWorker() { builder_.giveBack(); }

    /// Adds the building to the saved park.
    void saveNewRecord(BuildingState state);
    void saveState(BuildingState state) { record_.saveState(state); }

private:
    struct Setup;

    Building(const BuildingEnv& env, Setup setup);

    void addPages();
    void selectAction();
    void deselectAction();
    void checkPlacement();
    void changeSkin(std::string_view skin);
    void dropToken(Amount token);

    const BuildingEnv& env_;
    BuildingType type_;
    const BuildingConfig* config_;
    int uniqueId_;
    bool cannotBreak_;
    int colorIndex_;
    std::string decorationSkin_;
    int clockManagerIndex_;
    BuildingClock clock_;
    BuildingRecord record_;

    std::optional<Progress> progress_;
    std::function<void()> pendingAction_;
    std::unique_ptr<Placement> placement_;
    BorrowedBuilder builder_;
    Tile lastValidPosition_;
    bool selectedMode_ = false;
    bool canPlaceInThisTile_ = true;
    bool outlivedPark_ = false;
    KeptPage<BuildingMainGroup> mainGroup_;
};

}  // namespace taffyton
