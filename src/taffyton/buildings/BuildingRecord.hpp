#pragma once

#include <functional>

#include "taffyton/config/BuildingKinds.hpp"

namespace taffyton {

struct SavedBuilding;
class SavedBuildings;

/// A building's record in the saved park, under its unique id.
class BuildingRecord {
public:
    BuildingRecord(SavedBuildings& store, int uniqueId) : store_(store), uniqueId_(uniqueId) {}

    /// Adds the building to the saved park, or writes its record over.
    void save(const SavedBuilding& record);
    void saveState(BuildingState state);
    /// Changes the record if there is one.
    void update(const std::function<void(SavedBuilding&)>& change);
    /// From now on it writes nothing: the id has become another park's.
    void retire() { retired_ = true; }

private:
    SavedBuildings& store_;
    int uniqueId_;
    bool retired_ = false;
};

}  // namespace taffyton
