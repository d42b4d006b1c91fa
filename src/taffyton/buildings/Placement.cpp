/*
 * Carries out the player's answer to a building on offer. `accept` checks the tiles and the
 * builder, takes the price, has the purchase recorded through `keep`, and only then lets
 * `onBought` set it up. `decline` removes the building from the grid. An `accept` that fails
 * records nothing and leaves the building where it is, so it can be tried again.
 */
#include "taffyton/buildings/Placement.hpp"

#include <utility>

#include "engine/base/Object.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/buildings/WorkerSupply.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {

Placement::Placement(Building& building, qz::QZNotification& bus, const WorkerSupply& workers,
                     Navigator& navigator, qz::QZCredits& credits, qz::QZProducts& products, qz::QZShop& shop,
                     Terms terms)
    : building_(building),
      bus_(bus),
      workers_(workers),
      navigator_(navigator),
      credits_(credits),
      products_(products),
      shop_(shop),
      terms_(std::move(terms)) {}

Placement::Obstacle Placement::obstacle() const {
    // Tiles come first: with both obstacles `accept` shows no message, as only the missing builder
    // has one.
    if (!building_.canPlaceInThisTile()) return Obstacle::TakenTiles;
    if (terms_.needsWorker && !workers_.hasFreeWorker()) return Obstacle::NoWorkers;
    return Obstacle::None;
}

void Placement::accept() {
    const Obstacle reason = obstacle();
    if (reason == Obstacle::NoWorkers) navigator_.showNotEnoughWorkers();
    if (reason != Obstacle::None || building_.hasOutlivedPark()) return;

    // Set before the price is taken, so it stays true when the credits do not suffice.
    hasTriedToPay_ = true;
    {
        // A kill between the record and the price keeps the building unpaid, so nothing comes between them.
        const auto paidWithTheRecord = credits_.holdSaves();
        if (!buyCustomProduct(products_, shop_, bus_, terms_.productName, terms_.price)) {
            return navigator_.showNotEnoughCurrency(terms_.price.credit);
        }
        terms_.keep();
    }
    terms_.onBought();
}

void Placement::decline() {
    // The removal may drop the grid's hold on the building, of which this placement is a part;
    // both are still used after it.
    const auto alive = engine::sharedFrom(building_);
    building_.deselect();
    if (ScrollableGrid* grid = building_.scrollPages()) grid->model().removeBuilder(building_);
    // A house lends its builder even while it is being placed.
    if (building_.buildingType() == BuildingType::Resource) bus_.notify(kUpdateAvailableWorkers);
}

}  // namespace taffyton
