#include "taffyton/buildings/BuildingCentral.hpp"

#include <limits>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/ProductNames.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/saves/BuildingClocks.hpp"

namespace taffyton {
namespace {

using State = BuildingState;

constexpr Tile kCastleTile{-11, -11};
/// Also reached by a clock that has yet to start, because the wall clock has been set back.
constexpr double kAnyFraction = -std::numeric_limits<double>::infinity();

}  // namespace

BuildingCentral::BuildingCentral(const GameContext& game)
    : Building(game, kCastleTile, "central", BuildingClocks::kSetCount),
      world_(game.castle.world()),
      level_(game.castle.level()),
      life_(this),
      showHappenings_(happened.listen([this](Happening happening) { show(happening); })),
      entries_(life_.entered.listen([this](State state) { entered(state); })),
      exits_(life_.left.listen([this](State state) {
          if (state == State::Upgrading) releaseWorker();
      })) {
    if (game.credits.getCredits(kCentralBuildingLevel) != level_)
        game.credits.setCredits(kCentralBuildingLevel, level_);
    life_.begin();
}

void BuildingCentral::entered(State state) {
    switch (state) {
        case State::Idle: return enterIdle();
        case State::Upgrading: return enterUpgrading();
        case State::WaitingUpgradeClaim: return enterWaitingUpgradeClaim();
        default: return;
    }
}

void BuildingCentral::onStart() {
    Building::onStart();
    keepUntilStop(game().park.join(*this));
    listenUntilStop(kFocusOnCastle, [this] {
        game().bus.notify(kDontBuild);  // one that the player could not pay for is selected still
        focusOnBuilding();
        selectDeselect();
    });
    startTimer(0, [this] { buildingClocks().update(); });
}

std::string BuildingCentral::prettyName() const {
    return castleName(world_, level_);
}

const std::optional<CastleUpgrade>& BuildingCentral::upgrade() const {
    return castleLevelInfo(level_).upgrade;
}

void BuildingCentral::enterIdle() {
    setPendingAction({});
    setProgress(std::nullopt);
    if (upgrade()) {
        // A tick means that an upgrade from before a restart is waiting to go on.
        const auto resume = [this] {
            if (isWorkerFree(game().bus)) life_.feed(Input::Upgrade);
        };
        setProgress(Progress{.textureName = kConstructionFill,
                             .clock = {.key = clockKey(), .onFraction = {{kAnyFraction, resume}}}});
    }
    announce({.barValue = 0});
}

std::optional<SelectedAction> BuildingCentral::selectedAction() const {
    if (state() != State::Idle || !upgrade()) return std::nullopt;
    return SelectedAction{.message = "upgrade:", .iconName = "icon_coin", .amount = upgrade()->cost};
}

void BuildingCentral::runSelectedAction() {
    if (!selectedAction() || hasOutlivedPark()) return;
    if (!isWorkerFree(game().bus)) return game().navigator.showNotEnoughWorkers();

    const Amount price = coins(upgrade()->cost);
    const bool isPaid = clockValues().has_value();
    const auto paidWithTheClock = game().credits.holdSaves();  // which tells that the upgrade is paid
    if (isPaid || buyCustomProduct(game().products, game().shop, game().bus,
                                   purchaseName(price, castleName(world_, level_ + 1)), price)) {
        life_.feed(Input::Upgrade);
    } else {
        game().navigator.showNotEnoughCurrency(price.credit);
    }
}

void BuildingCentral::enterUpgrading() {
    const double time = upgrade()->timeInSeconds * 1000;
    const bool isRestored = clockValues().has_value();
    const auto complete = [this] { life_.feed(Input::UpgradeComplete); };
    setProgress(Progress{.textureName = kConstructionFill,
                         .message = "Upgrading",
                         .clock = {.key = clockKey(),
                                   .time = time,
                                   .canHurry = true,
                                   .hurryCost = upgrade()->hurryCost(),
                                   .hurryProductName = hurryName(castleName(world_, level_ + 1)),
                                   .onFraction = {{1, complete}}}});
    announce({.barValue = 0});
    isRestored ? buildingClocks().update() : startClock(time);
    reserveWorker();
}

void BuildingCentral::enterWaitingUpgradeClaim() {
    setProgress(Progress{.textureName = kConstructionFill, .message = "Upgraded!", .barValue = 1});
    setPendingAction([this] { claim(); });
    announce({.barValue = 1});
}

void BuildingCentral::claim() {
    const double experienceBefore = castleLevelInfo(level_).experience;
    ++level_;
    // The level goes first: until it is saved, the clock is the only proof of payment.
    game().credits.setCredits(kCentralBuildingLevel, level_);
    clearClock();

    happened.dispatch(Happening::Upgraded);
    game().bus.notify(kCastleUpgraded, level_);
    rewarded.dispatch({kExperience, castleLevelInfo(level_).experience - experienceBefore});
    startTimer(0, [this] { celebrate(); });
    life_.feed(Input::UpgradeClaimed);
}

void BuildingCentral::celebrate() {
    game().bus.notify(kUpdateExperience, std::nullopt);
    if (level_ == kMaxCastleLevel) {
        game().navigator.showMaxLevelReached();
    } else {
        game().navigator.showCastleUpgraded(level_);
    }
    game().analytics.sendEventHit("Game Progression", "Reached Main Building Level", std::to_string(level_));
}

// Looks.

void BuildingCentral::show(Happening happening) const {
    const auto& sounds = game().sounds.building;
    switch (happening) {
        case Happening::Selected: return play(sounds.centralSelected);
        case Happening::Upgraded: return play(sounds.levelUp);
    }
}

BuildingLook BuildingCentral::look() const {
    BuildingLook look{.castleLevel = level_};
    if (selectedAction()) look.balloon = balloonIcon::kUpgrade;
    if (state() == State::Upgrading) look.balloon = balloonIcon::kBuilder;
    if (state() == State::WaitingUpgradeClaim) look.balloon = balloonIcon::kAlert;
    return look;
}

}  // namespace taffyton
