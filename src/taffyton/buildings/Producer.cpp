#include "taffyton/buildings/Producer.hpp"

#include <cmath>
#include <utility>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Earnings.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/buildings/ProductNames.hpp"
#include "taffyton/common/Music.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/saves/BuildingClocks.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

Progress productionProgress(std::string_view message, ClockData clock) {
    return {.textureName = kProductionFill,
            .message = message,
            .clock = std::move(clock),
            .icon = ProgressIcon::SoftCurrency,
            .actionMessage = "Collect\nnow!"};
}

}  // namespace

Producer::Producer(const BuildingEnv& env, int uniqueId, const SavedBuilding& record, ProducerLife::Kind kind)
    : Building(env, uniqueId, record),
      life_(kind, resumedState(record.initialState), this),
      payments_(env.credits, env.tuning.reboot, env.tuning.breaks),
      showHappenings_(happened.listen([this](Happening happening) { show(happening); })),
      entries_(life_.entered.listen([this](BuildingState state) { entered(state); })),
      exits_(life_.left.listen([this](BuildingState state) { left(state); })) {}

BuildingState Producer::resumedState(BuildingState saved) const {
    // A collection's first write clears the run's clock, and a start writes the clock before the state: a
    // ride saved producing without its clock was collected, and stopped before it could write so.
    return saved == BuildingState::Producing && !clockValues() ? BuildingState::Idle : saved;
}

void Producer::begin() {
    // Only a breakdown pauses the clock of an open building, and nothing else would ever resume it.
    if (isOpen() && state() != BuildingState::Broken) resumeClock();
    life_.begin();
}

void Producer::entered(BuildingState state) {
    switch (state) {
        case BuildingState::Build: return offerForSale();
        case BuildingState::Broken: return enterBroken();
        default: return enter(state);
    }
}

void Producer::left(BuildingState state) {
    if (state == BuildingState::Broken) return exitBroken();
    leave(state);
}

void Producer::onStart() {
    keepUntilStop(env().park.join(*this));
    listenUntilStop(kFindSelected, [this](const Producer& target) {
        if (target.id() == id() && !isUnderConstruction()) setGameEventBalloon(true);
    });
    listenUntilStop(kFindCleared, [this] { setGameEventBalloon(false); });
    Building::onStart();
}

bool Producer::isUnderConstruction() const {
    return state() == BuildingState::Building || state() == BuildingState::WaitingForOpen;
}

void Producer::feed(Input input) {
    life_.feed(input);
}

void Producer::feedNextFrame(Input input) {
    startTimer("feed", 0, [this, input] { feed(input); });
}

// Purchase and construction.

void Producer::offerForSale() {
    const Amount price = config()->buildCost();
    setPlacement(std::make_unique<Placement>(
        *this, env().rigs.bus, env().park, env().navigator, env().credits, env().products, env().shop,
        Placement::Terms{.productName = purchaseName(price, prettyName()),
                         .price = price,
                         .needsWorker = true,
                         .keep = [this] { keep(); },
                         .onBought = [this] { onBought(); }}));
}

void Producer::keep() {
    // A lost park may have left a clock under this id, and all sets announce theirs by the key alone.
    env().buildingClocks.clearEverywhere(clockKey());
    saveNewRecord(BuildingState::Building);
}

void Producer::onBought() {
    // A construction whose clock was never written starts on loading.
    deselect();
    feed(Input::PlacedOnMap);
    env().rigs.bus.notify(kUpdateExperience, config()->experience);
    dropTokensAnimation({kExperience, config()->experience});
}

void Producer::startConstruction(HudUpdate bar, std::function<void(double endTime)> onComplete) {
    // A restored construction has been paid for, so it goes on even if its builder's house is gone.
    reserveWorker();

    const auto complete = [this, onComplete = std::move(onComplete)] {
        const auto clock = clockValues();
        if (clock && std::isfinite(clock->endTime)) onComplete(clock->endTime);
    };
    const double buildTime = config()->buildTimeInSeconds * 1000;
    setProgress(Progress{.textureName = kConstructionFill,
                         .message = "Building",
                         .clock = {.key = clockKey(),
                                   .time = buildTime,
                                   .canHurry = true,
                                   .hurryCost = config()->buildHurryCost,
                                   .hurryProductName = hurryName(prettyName()),
                                   .onFraction = {{1, complete}}}});
    announce(bar);
    startClock(buildTime);
}

// Production.

void Producer::startProduction(HudUpdate bar) {
    const double collectFraction = env().tuning.gameplay.minimumFractionForProductionCollection;
    const auto offer = [this] {
        offerCollection();
        announce();
    };
    setPendingAction({});
    setProgress(productionProgress(
        "Working",
        {.key = clockKey(),
         .time = config()->productionTime(),
         .onFraction = {{collectFraction, offer}, {1, [this] { feed(Input::ProductionComplete); }}}}));
    announce(bar);
}

void Producer::awaitCollection(std::string_view message) {
    offerCollection();
    setProgress(productionProgress(message, {.key = clockKey()}));
    announce({.barValue = 1});
}

void Producer::offerCollection() {
    setPendingAction([this] { collect(); });
}

// Each write leaves a playable building if the game stops after it. Clearing the run's clock is the
// collection's commit point (see `resumedState`); the coins follow, then the state that `Idle` saves as it is
// entered. The view is told last.
void Producer::collect() {
    // Collecting early pays for the time that has run and forfeits the rest. A run that has been seen to end
    // stays full, whatever happens to the wall clock.
    double fraction = 1;
    if (state() != BuildingState::WaitingCollection) {
        const auto run = clockValues();
        fraction = run ? run->elapsedFraction : 0;
    }
    // The run's clock and its coins are kept in one store, and written in one step there: a kill leaves the
    // run collected and paid, or neither.
    const Amount coins = [&] {
        const auto together = env().buildingClocks.holdWrites();
        clearClock();
        return payments_.collection(config()->productionCapacity, fraction);
    }();
    feed(Input::ProductionCollected);
    dropTokensAnimation(coins);
    if (const auto page = getMainGroupIfExists()) page->showCollected();
}

// Breakdowns.

void Producer::setBroken() {
    deselect();
    feed(Input::BuildingBroke);
}

void Producer::setFixed() {
    happened.dispatch(Happening::Repaired);
    feed(Input::BuildingFixed);
}

void Producer::enterBroken() {
    setProgress(std::nullopt);
    setPendingAction([this] { setFixed(); });
    saveState(BuildingState::Broken);
    pauseClock();
    announce();
}

void Producer::exitBroken() {
    resumeClock();
    saveState(BuildingState::Idle);
    dropTokensAnimation(payments_.repair());
    startTimer(0, [this] { env().rigs.bus.notify(kBreakCleared); });
}

// Looks.

void Producer::show(Happening happening) const {
    const auto& sounds = env().sounds.building;
    switch (happening) {
        case Happening::Built: return playBGM(env().rigs.audio, env().sounds);
        case Happening::Opened:
            play(sounds.levelUp);
            playBGM(env().rigs.audio, env().sounds);
            return;
        case Happening::Started: return play(sounds.start);
        case Happening::Repaired: return play(sounds.repair);
    }
}

void Producer::setGameEventBalloon(bool shown) {
    gameEventBalloon_ = shown;
    refreshLook();
}

BuildingLook Producer::look() const {
    BuildingLook look{.gameEventBalloon = gameEventBalloon_,
                      .constructionSite = isUnderConstruction(),
                      .broken = state() == BuildingState::Broken};
    if (state() == BuildingState::Building) {
        look.balloon = balloonIcon::kBuilder;
    } else if (hasPendingAction()) {
        look.balloon = look.broken ? balloonIcon::kFix : balloonIcon::kCoin;
    }
    return look;
}

}  // namespace taffyton
