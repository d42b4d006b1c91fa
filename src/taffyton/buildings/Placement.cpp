#include "taffyton/buildings/Placement.hpp"

#include <utility>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {

Placement::Placement(Building& building, Terms terms) : building_(building), terms_(std::move(terms)) {}

Placement::Obstacle Placement::obstacle() const {
    if (!building_.canPlaceInThisTile()) return Obstacle::TakenTiles;
    if (terms_.needsWorker && !isWorkerFree(building_.game().bus)) return Obstacle::NoWorkers;
    return Obstacle::None;
}

void Placement::accept() {
    const GameContext& game = building_.game();
    const Obstacle reason = obstacle();
    if (reason == Obstacle::NoWorkers) game.navigator.showNotEnoughWorkers();
    if (reason != Obstacle::None || building_.hasOutlivedPark()) return;

    hasTriedToPay_ = true;
    {
        // A kill between the record and the price keeps the building unpaid, so nothing comes between them.
        const auto paidWithTheRecord = game.credits.holdSaves();
        if (!buyCustomProduct(game.products, game.shop, game.bus, terms_.productName, terms_.price)) {
            return game.navigator.showNotEnoughCurrency(terms_.price.credit);
        }
        terms_.keep();
    }
    terms_.onBought();
}

void Placement::decline() {
    const auto alive = engine::sharedFrom(building_);
    building_.deselect();
    if (ScrollableGrid* grid = building_.scrollPages()) grid->model().removeBuilder(building_);
    // A house lends its builder even while it is being placed.
    if (building_.buildingType() == BuildingType::Resource)
        building_.game().bus.notify(kUpdateAvailableWorkers);
}

}  // namespace taffyton
