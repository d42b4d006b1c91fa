#include "taffyton/buildings/BuildingResource.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {

BuildingResource::BuildingResource(const GameContext& game, int uniqueId, const SavedBuilding& record)
    : Building(game, uniqueId, record), state_(record.initialState) {
    if (state_ == BuildingState::Build) offerForSale();
}

void BuildingResource::offerForSale() {
    const auto isBought = [](const Building* house) { return house->state() != BuildingState::Build; };
    const auto built = static_cast<int>(std::ranges::count_if(game().bus.notify(kAllWorkers), isBought));
    setPlacement(std::make_unique<Placement>(
        *this, game().bus, game().navigator, game().credits, game().products, game().shop,
        Placement::Terms{.productName = fmt::format("Bought : {} {}", prettyName(), built + 1),
                         .price = config()->buildCost(built),
                         .keep =
                             [this] {
                                 state_ = BuildingState::Idle;
                                 saveNewRecord(state_);
                             },
                         .onBought = [this] { onBought(); }}));
}

void BuildingResource::onStart() {
    keepUntilStop(game().park.join(*this));
    Building::onStart();
    if (state_ != BuildingState::Build) game().bus.notify(kUpdateAvailableWorkers);
}

void BuildingResource::onBought() {
    deselect();
    refreshLook();
    game().bus.notify(kUpdateAvailableWorkers);
}

void BuildingResource::consumeResource() {
    resourceAvailable_ = false;
    game().bus.notify(kUpdateAvailableWorkers);
}

void BuildingResource::returnResource() {
    resourceAvailable_ = true;
    game().bus.notify(kUpdateAvailableWorkers);
}

}  // namespace taffyton
