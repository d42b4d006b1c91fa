/*
 * Turns a saved record into a building object of the class that its type calls for. A purchase
 * goes the same way: it is first written up as a record in state `Build`, so new and restored
 * buildings are constructed by the same code. The castle stands apart, since it is built from the
 * environment alone, without an id or a record.
 */
#include "taffyton/buildings/BuildingFactory.hpp"

#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "taffyton/buildings/BuildingCentral.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/buildings/BuildingProductive.hpp"
#include "taffyton/buildings/BuildingProductiveLite.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

std::shared_ptr<Building> restoreBuilding(const BuildingEnv& env, int uniqueId, const SavedBuilding& record) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): entering a state may rewrite the saved one
    const SavedBuilding copy = record;
    switch (copy.type) {
        case BuildingType::Resource: return std::make_shared<BuildingResource>(env, uniqueId, copy);
        case BuildingType::Productive: return std::make_shared<BuildingProductive>(env, uniqueId, copy);
        case BuildingType::ProductiveLite:
            return std::make_shared<BuildingProductiveLite>(env, uniqueId, copy);
        // A type without a case above is an error, reported with the id from the record.
        default: qz::fail("ERROR : Building : restoreBuilding - '{}' is not a building", copy.id);
    }
}

std::shared_ptr<Building> newBuilding(const BuildingEnv& env, const BuildingConfig& config, Tile position,
                                      bool cannotBreak) {
    // The skin in the settings, or `kEmptySkin` when none is stored, goes through `knownSkin`
    // before it enters the record.
    const std::string skin = env.settings.read(kDecorationSkin, std::string(kEmptySkin));
    // With 4 buildings saved the new one gets id 5, which counts on the saved ids running from 1
    // without gaps. Nothing is reserved or written here.
    return restoreBuilding(env, env.savedBuildings.len() + 1,
                           {.type = config.type,
                            .id = std::string(config.id),
                            .position = position,
                            .decorationSkin = std::string(knownSkin(skin)),
                            .cannotBreak = cannotBreak,
                            .initialState = BuildingState::Build});
}

std::shared_ptr<Building> newCastle(const BuildingEnv& env) {
    return std::make_shared<BuildingCentral>(env);
}

}  // namespace

std::shared_ptr<Building> BuildingFactory::restore(int uniqueId, const SavedBuilding& record) const {
    return restoreBuilding(env_, uniqueId, record);
}

std::shared_ptr<Building> BuildingFactory::make(const BuildingConfig& config, Tile position,
                                                bool cannotBreak) const {
    return newBuilding(env_, config, position, cannotBreak);
}

std::shared_ptr<Building> BuildingFactory::castle() const {
    return newCastle(env_);
}

}  // namespace taffyton
