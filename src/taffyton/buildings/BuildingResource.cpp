/*
 * A worker house offers itself for sale while in state `Build`, and once kept is `Idle` and lends
 * its worker out. It keeps its own state and flag in place of a chain of inputs, and notifies the
 * bus after each change that affects the number of free workers.
 */
#include "taffyton/buildings/BuildingResource.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {

BuildingResource::BuildingResource(const BuildingEnv& env, int uniqueId, const SavedBuilding& record)
    : Building(env, uniqueId, record), state_(record.initialState) {
    if (state_ == BuildingState::Build) offerForSale();
}

void BuildingResource::offerForSale() {
    const auto isBought = [](const Building* house) { return house->state() != BuildingState::Build; };
    // Houses still for sale do not count, this one included. With 2 bought, the price is
    // `buildCost(2)` and the product is named as number 3.
    const auto built = static_cast<int>(std::ranges::count_if(env().park.workerHouses(), isBought));
    setPlacement(std::make_unique<Placement>(
        *this, env().rigs.bus, env().park, env().navigator, env().credits, env().products, env().shop,
        Placement::Terms{.productName = fmt::format("Bought : {} {}", prettyName(), built + 1),
                         .price = config()->buildCost(built),
                         .keep =
                             [this] {
                                 // The state changes first, so the record is never saved as
                                 // `Build` and the house is not offered again when restored.
                                 state_ = BuildingState::Idle;
                                 saveNewRecord(state_);
                             },
                         .onBought = [this] { onBought(); }}));
}

void BuildingResource::onStart() {
    // The membership ends when the house stops. Joining comes before the notification below, so
    // listeners that count the park's houses find this one.
    keepUntilStop(env().park.join(*this));
    Building::onStart();
    if (state_ != BuildingState::Build) env().rigs.bus.notify(kUpdateAvailableWorkers);
}

void BuildingResource::onBought() {
    deselect();
    refreshLook();
    env().rigs.bus.notify(kUpdateAvailableWorkers);
}

void BuildingResource::consumeResource() {
    // The flag changes before the notification, so listeners that count workers at once see the
    // new value.
    resourceAvailable_ = false;
    env().rigs.bus.notify(kUpdateAvailableWorkers);
}

void BuildingResource::returnResource() {
    resourceAvailable_ = true;
    env().rigs.bus.notify(kUpdateAvailableWorkers);
}

}  // namespace taffyton
