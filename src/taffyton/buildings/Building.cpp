#include "taffyton/buildings/Building.hpp"

#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/buildings/Tokens.hpp"
#include "taffyton/common/GameContext.hpp"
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

std::optional<int> savedClockSet(const SavedBuilding& record) {
    if (record.initialState == BuildingState::Build) return std::nullopt;
    return record.clockManagerIndex;
}

}  // namespace

int sizeOf(BuildingType type) {
    if (type == BuildingType::Central) return 6;
    return type == BuildingType::ProductiveLite ? 2 : 3;
}

bool isWorkerFree(const GameContext& game) {
    return !game.bus.notify(kAvailableWorkers).empty();
}

struct Building::Setup {
    int uniqueId;
    SavedBuilding record;
    std::string clockKey;
    BuildingClocks::Choice clockSet;
};

Building::Building(const GameContext& game, int uniqueId, const SavedBuilding& record)
    : Building(game, Setup{uniqueId, record, fmt::format("productive-{}", uniqueId),
                           game.buildingClocks.get(savedClockSet(record))}) {}

Building::Building(const GameContext& game, Tile position, std::string clockKey, int clockManagerIndex)
    : Building(game, Setup{0,
                           {.type = BuildingType::Central, .position = position},
                           std::move(clockKey),
                           game.buildingClocks.get(clockManagerIndex)}) {}

Building::Building(const GameContext& game, Setup setup)
    : Pickable(game, setup.record.position, Shape::square(sizeOf(setup.record.type))),
      type_(setup.record.type),
      config_(game.catalog.find(setup.record.id)),
      uniqueId_(setup.uniqueId),
      cannotBreak_(setup.record.cannotBreak),
      colorIndex_(setup.record.colorIndex),
      decorationSkin_(std::move(setup.record.decorationSkin)),
      clocks_(setup.clockSet.clocks),
      clockManagerIndex_(setup.clockSet.index),
      clockKey_(std::move(setup.clockKey)),
      lastValidPosition_(position()) {
    addPages();
}

Building::~Building() = default;

void Building::addPages() {
    addPage(Layer::BuildingFloor, [this](ScrollableGrid&) { return newFloor(game(), size()); });
    addPage(isDraggable() ? Layer::BuildingDragFloor : Layer::BuildingSelectedFloor,
            [this](ScrollableGrid&) { return newPlainFloor(game(), size()); });
    addPage(Layer::BuildingMain,
            [this](ScrollableGrid&) { return std::make_shared<BuildingMainGroup>(*this); });
    addPage(Layer::BuildingUI,
            [](ScrollableGrid& grid) { return engine::makeNode<engine::Group>(grid.display()); });
}

void Building::onStart() {
    keepUntilStop(game().park.join(*this));
    listenUntilStop(kBuildingClock / clockKey_, [this](const qz::ClockRecord& clock) { followClock(clock); });
    listenUntilStop(kSkinChanged, [this](std::string_view skin) { changeSkin(skin); });
    listenUntilStop(kWillReboot, [this] { outlivedPark_ = true; });

    if (!placement()) return;
    listenUntilStop(kUpdateAvailableWorkers, [this] { refreshLook(); });
    listenUntilStop(kDontBuild, [this] {
        if (placement()) placement()->decline();
    });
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

void Building::runPendingAction() {
    if (!pendingAction_ || outlivedPark_) return;
    const auto action = pendingAction_;  // it replaces itself
    action();
}

void Building::announce(HudUpdate update) {
    refreshLook();
    game().bus.notify(kUpdateHud, *this, update);
}

void Building::play(const qz::SoundPtr& sound) const {
    game().audio.playSound(sound);
}

// The clock.

std::optional<qz::ClockValues> Building::clockValues() const {
    const auto clock = clocks_.getClock(clockKey_);
    if (!clock) return std::nullopt;
    return clocks_.getValuesOf(*clock);
}

std::optional<double> Building::getHurryCost() const {
    if (!progress_ || !progress_->clock.canHurry) return std::nullopt;
    const auto values = clockValues();
    const double elapsed = values ? qz::QZRealWorldClocks::clampElapsedFraction(values->elapsedFraction) : 0;
    return std::ceil(progress_->clock.hurryCost * (1 - elapsed));
}

void Building::hurry() {
    if (getHurryCost() && !outlivedPark_) clocks_.setClock(clockKey_, 0);
}

void Building::startClock(double time) {
    if (!outlivedPark_ && !clocks_.getClock(clockKey_)) clocks_.setClock(clockKey_, time);
}

void Building::setClock(const qz::ClockRecord& clock) {
    if (!outlivedPark_) clocks_.setAbsoluteClock(clockKey_, clock);
}

void Building::pauseClock() {
    if (!outlivedPark_) clocks_.pauseClock(clockKey_);
}

void Building::resumeClock() {
    if (!outlivedPark_) clocks_.resumeClock(clockKey_);
}

void Building::clearClock() {
    if (!outlivedPark_) clocks_.clearClock(clockKey_);
}

void Building::followClock(const qz::ClockRecord& clock) {
    if (!progress_ || outlivedPark_) return;
    const double elapsed = clocks_.getValuesOf(clock).elapsedFraction;
    const auto entries = progress_->clock.onFraction;  // a callback may replace the progress
    for (const auto& [fraction, callback] : entries) {
        if (fraction <= elapsed) callback();
    }
}

// Builders.

void Building::reserveWorker() {
    auto houses = game().bus.notify(kAvailableWorkers);
    if (houses.empty()) return;
    BuildingResource& house = *game().engine.random.pick(houses);
    workerBuilding_ = engine::weakFrom(house);
    house.consumeResource();
}

void Building::releaseWorker() {
    if (const auto house = std::exchange(workerBuilding_, {}).lock()) house->returnResource();
}

// Selection and place.

void Building::selectDeselect() {
    const auto alive = engine::sharedFrom(*this);
    if (!selectedMode_ && pendingAction_) {
        runPendingAction();
        game().tutorial.interactedWithBuilding(*this);
        return;
    }
    if (!scrollPages()) return;

    selectedMode_ = !selectedMode_;
    if (isDraggable()) {
        // Above the park's tap catcher, the page gets the drags.
        selectedMode_ ? movePage(Layer::BuildingMain, Layer::BuildingDrag)
                      : movePage(Layer::BuildingDrag, Layer::BuildingMain);
    }
    const bool hadPages = hasPages();
    scrollPages()->model().updateBuilder(*this);
    // Pages that the update has just built show the selection already.
    if (const auto page = getMainGroupIfExists(); page && hadPages) {
        selectedMode_ ? page->showSelected() : page->showDeselected();
    }
    selectedMode_ ? selectAction() : deselectAction();
}

void Building::selectAction() {
    if (type_ == BuildingType::Central) play(game().sounds.building.centralSelected);
    checkPlacement();
    game().bus.notify(kBuildingSelected, *this);
    game().tutorial.interactedWithBuilding(*this);
}

void Building::deselectAction() {
    updateRecord([this](SavedBuilding& record) { record.position = position(); });
    canPlaceInThisTile_ = true;
    lastValidPosition_ = position();
    game().bus.notify(kBuildingDeselected, *this);
}

void Building::deselect() {
    if (!selectedMode_) return;
    if (!canPlaceInThisTile_) moveTo(lastValidPosition_);
    selectDeselect();
}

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

void Building::setPlacement(std::unique_ptr<Placement> placement) {
    placement_ = std::move(placement);
}

Placement* Building::placement() const {
    return state() == BuildingState::Build ? placement_.get() : nullptr;
}

void Building::declineBuild() {
    if (!placement() || placement_->hasTriedToPay()) return;
    play(game().sounds.menu.buttonClose);
    placement_->decline();
}

// Looks.

std::shared_ptr<BuildingMainGroup> Building::getMainGroupIfExists() const {
    return std::dynamic_pointer_cast<BuildingMainGroup>(mainPage());
}

void Building::refreshLook() const {
    if (const auto page = getMainGroupIfExists()) page->refresh();
}

void Building::paint(int colorIndex) {
    colorIndex_ = colorIndex;
    updateRecord([this](SavedBuilding& record) { record.colorIndex = colorIndex_; });
    if (const auto page = getMainGroupIfExists()) page->showPaint();
}

void Building::changeSkin(std::string_view skin) {
    decorationSkin_ = knownSkin(skin);
    updateRecord([this](SavedBuilding& record) { record.decorationSkin = decorationSkin_; });
    if (const auto page = getMainGroupIfExists()) page->showSkin();
}

void Building::dropTokensAnimation(Amount reward) {
    double delay = kFirstTokenDelay;
    for (const Amount token : splitIntoTokens(reward)) {
        startTimer(delay, [this, token] { dropToken(token); });
        delay += kTokenInterval;
    }
}

void Building::dropToken(Amount token) {
    if (const auto page = mainPage()) {
        game().bus.notify(kShowCollectionToken, page->position() - engine::Vec2{0, kTokenHeight}, token);
    } else if (scrollPages()) {
        game().bus.notify(kCreditChanged / token.credit);
    }
}

// The saved record.

void Building::saveNewRecord(BuildingState state) {
    if (outlivedPark_) return;
    game().savedBuildings.assign(uniqueId_, {.type = type_,
                                             .id = std::string(id()),
                                             .position = position(),
                                             .clockManagerIndex = clockManagerIndex_,
                                             .colorIndex = colorIndex_,
                                             .decorationSkin = decorationSkin_,
                                             .cannotBreak = cannotBreak_,
                                             .initialState = state});
}

void Building::saveState(BuildingState state) {
    updateRecord([state](SavedBuilding& record) { record.initialState = state; });
}

void Building::updateRecord(const std::function<void(SavedBuilding&)>& change) {
    if (!outlivedPark_) game().savedBuildings.update(uniqueId_, change);
}

}  // namespace taffyton
