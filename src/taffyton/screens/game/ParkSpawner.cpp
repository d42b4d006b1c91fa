#include "taffyton/screens/game/ParkSpawner.hpp"

#include <vector>

#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/park/Decoration.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {

ParkSpawner::ParkSpawner(const GameContext& game, ScrollableGrid& grid)
    : GameObject(game), game_(game), grid_(grid) {}

void ParkSpawner::spawnSavedPark() {
    // TODO(park): the buildings and the castle.
    for (int uniqueId = 1; uniqueId <= game_.savedBuildings.len(); ++uniqueId) {
        const SavedBuilding* record = game_.savedBuildings.find(uniqueId);
        if (!record || record->type != BuildingType::Decoration) continue;
        grid_.model().insertBuilder(
            std::make_shared<Decoration>(*findDecoration(record->id), record->position));
    }
    grid_.controller().transitionContentTo({0, -260}, {.time = 0});
}

void ParkSpawner::clearPark() {
    for (const BuilderPtr& builder : std::vector(grid_.model().builders())) {
        if (dynamic_cast<Decoration*>(builder.get())) grid_.model().removeBuilder(*builder);
    }
}

}  // namespace taffyton
