/*
 * Takes a worker from one free house and later returns it to that same house, which is remembered
 * only weakly.
 */
#include "taffyton/buildings/BorrowedBuilder.hpp"

#include <utility>

#include "engine/base/Object.hpp"
#include "engine/base/Random.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/buildings/Park.hpp"

namespace taffyton {

void BorrowedBuilder::take() {
    auto houses = park_.freeWorkerHouses();
    if (houses.empty()) return;
    BuildingResource& house = *random_.pick(houses);
    house_ = engine::weakFrom(house);
    house.consumeResource();
}

void BorrowedBuilder::giveBack() {
    // Emptying house_ first keeps a second call from returning the worker twice.
    if (const auto house = std::exchange(house_, {}).lock()) house->returnResource();
}

}  // namespace taffyton
