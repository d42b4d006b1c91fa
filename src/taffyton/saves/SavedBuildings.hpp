#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/Hold.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "taffyton/config/BuildingKinds.hpp"
#include "taffyton/config/ParkGeometry.hpp"
#include "taffyton/config/Themes.hpp"

namespace qz {
class ErrorSink;
class TableStore;
}  // namespace qz

namespace taffyton {

class Catalog;

/// One thing in the park. Scenery has only the first three fields.
struct SavedBuilding {
    BuildingType type = BuildingType::Decoration;
    std::string id;  ///< a known decoration, or an entry of the catalog of that type
    Tile position;
    int clockManagerIndex = 1;
    int colorIndex = 0;
    std::string decorationSkin{kEmptySkin};
    bool cannotBreak = false;
    BuildingState initialState = BuildingState::Idle;  ///< not stored for a worker house

    friend bool operator==(const SavedBuilding&, const SavedBuilding&) = default;
};

/// The park's layout: everything on the grid but the castle. A record's unique id is its place in the list,
/// from 1. Every change rewrites the file, unless writes are held.
class SavedBuildings {
public:
    static constexpr std::string_view kFileName = "savedbuildings.json";

    /// Reads the file, or begins with the seed park when it holds nothing.
    SavedBuildings(qz::TableStore& store, qz::ErrorSink& errors, const Catalog& catalog);
    ~SavedBuildings();

    [[nodiscard]] int len() const { return static_cast<int>(records_.size()); }
    /// Null past the end, and for a record that could not be understood: such a one keeps its place and its
    /// content in the file. Good until the next change.
    [[nodiscard]] const SavedBuilding* find(int uniqueId) const;

    /// Overwrites a record or, with `len() + 1`, adds one.
    void assign(int uniqueId, const SavedBuilding& record);
    /// Changes a building's record if it has one, which is not so while it is being placed or after a reboot.
    /// A change to the same values writes nothing.
    void update(int uniqueId, const std::function<void(SavedBuilding&)>& change);

    /// Replaces the park with the seed park.
    void reseed();

    /// While one is kept, changes wait, and the last to go writes them all at once: a change of many
    /// buildings then reaches the disk whole or not at all.
    using HeldWrites = qz::Hold<SavedBuildings>;
    [[nodiscard]] HeldWrites holdWrites() { return HeldWrites(*this); }

private:
    void put(int uniqueId, const SavedBuilding& record);
    void save();
    friend HeldWrites;
    void hold() { ++holds_; }
    void release();

    qz::TableStore& store_;
    std::vector<std::optional<SavedBuilding>> records_;
    std::unique_ptr<qz::Json> stored_;  // the same records as the file holds them
    int holds_ = 0;
    bool unsaved_ = false;
};

}  // namespace taffyton
