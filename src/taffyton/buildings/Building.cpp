/*
 * Runs one building of the park: its pages in the grid, its clock, its selection and moves, its
 * looks and its saved record. A tap reaches selectDeselect(), which either runs the pending action
 * or toggles the selection. While the building is selected, moves change only the live position;
 * deselecting writes it to the record. Its pages may not exist at a given moment, so looks are
 * kept in fields and passed to the main page only when there is one.
 */
#include "taffyton/buildings/Building.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/buildings/Tokens.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/saves/BuildingClocks.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

constexpr double kFirstTokenDelay = 60;
constexpr double kTokenInterval = 100;
constexpr double kTokenHeight = 20;

// A building that is still being placed has no clock set of its own yet, so the choice is left to
// BuildingClocks. The index chosen is kept and goes into the record with saveNewRecord().
std::optional<int> savedClockSet(const SavedBuilding& record) {
    if (record.initialState == BuildingState::Build) return std::nullopt;
    return record.clockManagerIndex;
}

}  // namespace

// The side of the square in tiles: the central building covers 6 x 6 = 36 of them, a
// ProductiveLite 4 and the others 9.
int sizeOf(BuildingType type) {
    if (type == BuildingType::Central) return 6;
    return type == BuildingType::ProductiveLite ? 2 : 3;
}

// What the two public constructors work out, so that a single private one can fill the members.
// The record is a copy, which lets that constructor move strings out of it.
struct Building::Setup {
    int uniqueId;
    SavedBuilding record;
    std::string clockKey;
    BuildingClocks::Choice clockSet;
};

// Building 7 gets the clock key "productive-7", whatever its type. The key must stay the same
// between runs, or a saved clock would not be found again.
Building::Building(const BuildingEnv& env, int uniqueId, const SavedBuilding& record)
    : Building(env, Setup{uniqueId, record, fmt::format("productive-{}", uniqueId),
                          env.buildingClocks.get(savedClockSet(record))}) {}

// The central building has the unique id 0, and its caller supplies the clock's key and index.
Building::Building(const BuildingEnv& env, Tile position, std::string clockKey, int clockManagerIndex)
    : Building(env, Setup{0,
                          {.type = BuildingType::Central, .position = position},
                          std::move(clockKey),
                          env.buildingClocks.get(clockManagerIndex)}) {}

Building::Building(const BuildingEnv& env, Setup setup)
    : Pickable(env.rigs, env.tapTargets, setup.record.position, Shape::square(sizeOf(setup.record.type))),
      env_(env),
      type_(setup.record.type),
      config_(env.catalog.find(setup.record.id)),
      uniqueId_(setup.uniqueId),
      cannotBreak_(setup.record.cannotBreak),
      colorIndex_(setup.record.colorIndex),
      decorationSkin_(std::move(setup.record.decorationSkin)),
      clockManagerIndex_(setup.clockSet.index),
      clock_(setup.clockSet.clocks, std::move(setup.clockKey)),
      record_(env.savedBuildings, uniqueId_),
      builder_(env.park, env.rigs.engine.random),
      lastValidPosition_(position()) {
    addPages();
}

Building::~Building() = default;

void Building::addPages() {
    addPage(Layer::BuildingFloor, [this](ScrollableGrid&) { return newFloor(env_.rigs, size()); });
    addPage(isDraggable() ? Layer::BuildingDragFloor : Layer::BuildingSelectedFloor,
            [this](ScrollableGrid&) { return newPlainFloor(env_.rigs, size()); });
    // keeping() lets getMainGroupIfExists() find this page again later.
    addPage(Layer::BuildingMain, mainGroup_.keeping([this](ScrollableGrid&) {
        return std::make_shared<BuildingMainGroup>(*this, env_);
    }));
    addUiPage();
}

void Building::onStart() {
    keepUntilStop(env_.park.join(*this));
    // Clock news that arrives with no progress under way is ignored.
    listenUntilStop(kBuildingClock / clockKey(), [this](const qz::ClockRecord& clock) {
        if (progress_)
            clock_.follow(clock, progress_->clock.onFraction);  // a callback may replace the progress
    });
    listenUntilStop(kSkinChanged, [this](std::string_view skin) { changeSkin(skin); });
    // From here on runPendingAction() does nothing, and the clock and the record are retired along
    // with the park they belong to.
    listenUntilStop(kWillReboot, [this] {
        outlivedPark_ = true;
        clock_.retire();
        record_.retire();
    });

    // What follows concerns only a building that is still being placed.
    if (!placement()) return;
    listenUntilStop(kUpdateAvailableWorkers, [this] { refreshLook(); });
    listenUntilStop(kDontBuild, [this] {
        // Asked again because the building may have left the Build state since it started
        // listening.
        if (placement()) placement()->decline();
    });
    // A new building starts out selected, so the player can place it straight away.
    if (!selectedMode_) selectDeselect();
}

std::string_view Building::id() const {
    return config_ ? config_->id : std::string_view();
}

std::string Building::prettyName() const {
    return std::string(config_->prettyName);
}

bool Building::paintable() const {
    return type_ == BuildingType::Productive || type_ == BuildingType::Resource;
}

// Actions.

bool Building::pendingActionIsClaimAction() const {
    return state() == BuildingState::WaitingForOpen || state() == BuildingState::WaitingUpgradeClaim;
}

// Does nothing when no action is waiting or once a reboot has been announced. The copy keeps the
// running function alive when the action assigns a new one to pendingAction_.
void Building::runPendingAction() {
    if (!pendingAction_ || outlivedPark_) return;
    const auto action = pendingAction_;  // it replaces itself
    action();
}

void Building::announce(HudUpdate update) {
    refreshLook();
    env_.rigs.bus.notify(kUpdateHud, *this, update);
}

void Building::play(const qz::SoundPtr& sound) const {
    env_.rigs.audio.playSound(sound);
}

// The clock.

std::optional<double> Building::getHurryCost() const {
    // Empty when nothing is in progress, which is also how hurry() knows that there is no clock to
    // end.
    if (!progress_) return std::nullopt;
    return clock_.hurryCost(progress_->clock);
}

// Only ends the clock; the cost has to be taken by the caller.
void Building::hurry() {
    if (getHurryCost()) clock_.end();
}

// Selection and place.

void Building::selectDeselect() {
    // The action or a listener may remove this building, and members are still used afterwards.
    const auto alive = engine::sharedFrom(*this);
    // A pending action takes the place of selecting: the tap runs it and the building stays
    // unselected. A building that is already selected skips this and is deselected, even with an
    // action waiting.
    if (!selectedMode_ && pendingAction_) {
        runPendingAction();
        env_.tutorial.interactedWithBuilding(*this);
        return;
    }
    if (!scrollPages()) return;

    // Flipped before the grid is updated, because pages built during the update draw themselves
    // from this flag.
    selectedMode_ = !selectedMode_;
    if (isDraggable()) {
        // Above the park's tap catcher, the page gets the drags.
        selectedMode_ ? movePage(Layer::BuildingMain, Layer::BuildingDrag)
                      : movePage(Layer::BuildingDrag, Layer::BuildingMain);
    }
    // Has to be read before the update, which may build the pages.
    const bool hadPages = hasPages();
    scrollPages()->model().updateBuilder(*this);
    // Pages that the update has just built show the selection already.
    if (const auto page = getMainGroupIfExists(); page && hadPages) {
        selectedMode_ ? page->showSelected() : page->showDeselected();
    }
    selectedMode_ ? selectAction() : deselectAction();
}

void Building::selectAction() {
    onSelected();
    // Checked before the signal goes out, so that listeners find canPlaceInThisTile_ up to date.
    checkPlacement();
    env_.rigs.bus.notify(kBuildingSelected, *this);
    env_.tutorial.interactedWithBuilding(*this);
}

// Makes the current tile the building's home: it is saved and becomes the place to which a later
// deselect() can return.
void Building::deselectAction() {
    record_.update([this](SavedBuilding& record) { record.position = position(); });
    canPlaceInThisTile_ = true;
    lastValidPosition_ = position();
    env_.rigs.bus.notify(kBuildingDeselected, *this);
}

void Building::deselect() {
    if (!selectedMode_) return;
    // Must come before the toggle, which saves the position. A building picked up at one tile and
    // left over a tile where it can't stand goes back to the first, and that one is saved.
    if (!canPlaceInThisTile_) moveTo(lastValidPosition_);
    selectDeselect();
}

// Saves nothing. The new position is set first, since both the grid's update and the placement
// check read it.
void Building::moveTo(Tile tile) {
    if (tile == position() || !scrollPages()) return;
    setPosition(tile);
    scrollPages()->model().updateBuilder(*this);
    checkPlacement();
}

void Building::checkPlacement() {
    canPlaceInThisTile_ = scrollPages()->model().canPlace(shape(), position(), this);
    refreshLook();
}

// Takes ownership and drops any earlier placement.
void Building::setPlacement(std::unique_ptr<Placement> placement) {
    placement_ = std::move(placement);
}

// Null as soon as the state is no longer Build, even if the object is still held, so callers must
// test the result each time.
Placement* Building::placement() const {
    return state() == BuildingState::Build ? placement_.get() : nullptr;
}

void Building::declineBuild() {
    // Once a payment has been tried, this way of declining is closed.
    if (!placement() || placement_->hasTriedToPay()) return;
    play(env_.sounds.menu.buttonClose);
    placement_->decline();
}

// Looks.

std::shared_ptr<BuildingMainGroup> Building::getMainGroupIfExists() const {
    auto main = mainGroup_.in(*this, Layer::BuildingMain);
    return main ? main : mainGroup_.in(*this, Layer::BuildingDrag);
}

void Building::refreshLook() const {
    if (const auto page = getMainGroupIfExists()) page->refresh();
}

void Building::paint(int colorIndex) {
    colorIndex_ = colorIndex;
    record_.update([this](SavedBuilding& record) { record.colorIndex = colorIndex_; });
    if (const auto page = getMainGroupIfExists()) page->showPaint();
}

// The field and the record get the skin that knownSkin() returns, not the raw name from the
// signal, and they get it even when no page exists to show it.
void Building::changeSkin(std::string_view skin) {
    decorationSkin_ = knownSkin(skin);
    record_.update([this](SavedBuilding& record) { record.decorationSkin = decorationSkin_; });
    if (const auto page = getMainGroupIfExists()) page->showSkin();
}

// Three tokens drop at 60, 160 and 260, so they appear one after another.
void Building::dropTokensAnimation(Amount reward) {
    double delay = kFirstTokenDelay;
    for (const Amount token : splitIntoTokens(reward)) {
        startTimer(delay, [this, token] { dropToken(token); });
        delay += kTokenInterval;
    }
}

// Without a main page there is nothing to drop from, so the change of credit is announced
// directly. Outside the grid nothing is sent.
void Building::dropToken(Amount token) {
    if (const auto page = getMainGroupIfExists()) {
        env_.rigs.bus.notify(kShowCollectionToken, page->position() - engine::Vec2{0, kTokenHeight}, token);
    } else if (scrollPages()) {
        env_.rigs.bus.notify(kCreditChanged / token.credit);
    }
}

// The saved record.

void Building::saveNewRecord(BuildingState state) {
    record_.save({.type = type_,
                  .id = std::string(id()),
                  .position = position(),
                  .clockManagerIndex = clockManagerIndex_,
                  .colorIndex = colorIndex_,
                  .decorationSkin = decorationSkin_,
                  .cannotBreak = cannotBreak_,
                  .initialState = state});
}

}  // namespace taffyton
