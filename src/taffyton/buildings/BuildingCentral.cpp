/*
 * Drives the castle through idling, upgrading and waiting for a claim. Purchases, clock callbacks
 * and taps feed inputs to life_, whose entered event leads back here to the method that sets up
 * the new state's progress and pending action and announces it. What the next upgrade costs, how
 * long it takes and what it is called come from upgrades_, which shares the building's clock.
 * Sounds take a separate path, through the happened event.
 */
#include "taffyton/buildings/BuildingCentral.hpp"

#include <limits>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/ProductNames.hpp"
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

BuildingCentral::BuildingCentral(const BuildingEnv& env)
    : Building(env, kCastleTile, "central", BuildingClocks::kSetCount),
      upgrades_(env.credits, env.products, env.shop, env.rigs.bus, env.park, env.navigator,
                env.rigs.analytics, clock(), env.castle.world(), env.castle.level()),
      life_(this),
      showHappenings_(happened.listen([this](Happening happening) { show(happening); })),
      entries_(life_.entered.listen([this](State state) { entered(state); })),
      exits_(life_.left.listen([this](State state) {
          // Hangs on leaving the state, not on one input, so the builder is given back whichever
          // way the upgrade ends.
          if (state == State::Upgrading) releaseWorker();
      })),
      showUpgrades_(upgrades_.upgraded.listen([this] { happened.dispatch(Happening::Upgraded); })) {
    // Comes last, so that the listeners above are in place to hear the first state being entered.
    // The entry methods read upgrades_, which is therefore declared before life_.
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
    keepUntilStop(env().park.join(*this));
    listenUntilStop(kFocusOnCastle, [this] {
        env().rigs.bus.notify(kDontBuild);  // one that the player could not pay for is selected still
        focusOnBuilding();
        // Acts like a tap: if an upgrade waits to be claimed and the castle is not selected, this
        // claims it instead of selecting.
        selectDeselect();
    });
    startTimer(0, [this] { buildingClocks().update(); });
}

std::string BuildingCentral::prettyName() const {
    return castleName(upgrades_.world(), upgrades_.level());
}

void BuildingCentral::enterIdle() {
    // Drops the claim action, which would otherwise still answer a tap once the upgrade has been
    // claimed.
    setPendingAction({});
    setProgress(std::nullopt);
    if (upgrades_.upgrade()) {
        // A tick means that an upgrade from before a restart is waiting to go on.
        const auto resume = [this] {
            // With no free builder nothing is fed and the castle stays idle. The callback remains
            // in the progress, so a later tick tries again.
            if (upgrades_.hasFreeBuilder()) life_.feed(Input::Upgrade);
        };
        setProgress(Progress{.textureName = kConstructionFill,
                             .clock = {.key = clockKey(), .onFraction = {{kAnyFraction, resume}}}});
    }
    announce({.barValue = 0});
}

std::optional<SelectedAction> BuildingCentral::selectedAction() const {
    // The state is checked first, so an upgrade under way or waiting for its claim offers no
    // purchase. With no further upgrade there is no offer either.
    if (state() != State::Idle || !upgrades_.upgrade()) return std::nullopt;
    return SelectedAction{
        .message = "upgrade:", .iconName = "icon_coin", .amount = upgrades_.upgrade()->cost};
}

void BuildingCentral::runSelectedAction() {
    if (!selectedAction() || hasOutlivedPark()) return;
    // The state changes in the callback, not here: until buy() runs it, the castle stays idle.
    upgrades_.buy([this] { life_.feed(Input::Upgrade); });
}

void BuildingCentral::enterUpgrading() {
    // Relies on there being an upgrade. Both places that feed Input::Upgrade check for one first.
    const auto& upgrade = *upgrades_.upgrade();
    // The clock counts in milliseconds: 90 seconds become 90000.
    const double time = upgrade.timeInSeconds * 1000;
    // Has to be read before the clock is started below, after which a new upgrade could not be
    // told from a restored one.
    const bool isRestored = clockValues().has_value();
    const auto complete = [this] { life_.feed(Input::UpgradeComplete); };
    setProgress(Progress{.textureName = kConstructionFill,
                         .message = "Upgrading",
                         .clock = {.key = clockKey(),
                                   .time = time,
                                   .canHurry = true,
                                   .hurryCost = upgrade.hurryCost(),
                                   .hurryProductName = hurryName(upgrades_.nextName()),
                                   .onFraction = {{1, complete}}}});
    announce({.barValue = 0});
    // A restored clock keeps the time it has already run, and the update lets it report that.
    isRestored ? buildingClocks().update() : startClock(time);
    reserveWorker();
}

void BuildingCentral::enterWaitingUpgradeClaim() {
    setProgress(Progress{.textureName = kConstructionFill, .message = "Upgraded!", .barValue = 1});
    // The claim waits for a tap, and no clock is set in this progress, so the state can last as
    // long as the player likes.
    setPendingAction([this] { claim(); });
    announce({.barValue = 1});
}

void BuildingCentral::claim() {
    // The claim returns the reward, and the tokens merely show it.
    dropTokensAnimation(upgrades_.claim());
    startTimer(0, [this] { upgrades_.celebrate(); });
    life_.feed(Input::UpgradeClaimed);
}

// Looks.

void BuildingCentral::show(Happening happening) const {
    const auto& sounds = env().sounds.building;
    switch (happening) {
        case Happening::Selected: return play(sounds.centralSelected);
        case Happening::Upgraded: return play(sounds.levelUp);
    }
}

BuildingLook BuildingCentral::look() const {
    BuildingLook look{.castleLevel = upgrades_.level()};
    // The three conditions exclude one another, since an action is offered in the idle state
    // alone, so the order of these checks does not matter.
    if (selectedAction()) look.balloon = balloonIcon::kUpgrade;
    if (state() == State::Upgrading) look.balloon = balloonIcon::kBuilder;
    if (state() == State::WaitingUpgradeClaim) look.balloon = balloonIcon::kAlert;
    return look;
}

}  // namespace taffyton
