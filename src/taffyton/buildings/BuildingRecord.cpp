/*
 * Passes a building's changes on to the saved park under its id, until `retire` ends that.
 */
#include "taffyton/buildings/BuildingRecord.hpp"

#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {

void BuildingRecord::save(const SavedBuilding& record) {
    if (!retired_) store_.assign(uniqueId_, record);
}

void BuildingRecord::saveState(BuildingState state) {
    // Without a record, as before a purchase, this changes nothing.
    update([state](SavedBuilding& record) { record.initialState = state; });
}

void BuildingRecord::update(const std::function<void(SavedBuilding&)>& change) {
    if (!retired_) store_.update(uniqueId_, change);
}

}  // namespace taffyton
