#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "taffyton/buildings/WorkerSupply.hpp"

namespace taffyton {

class Building;
class BuildingCentral;
struct BuildingConfig;
class BuildingResource;
class Pickable;
class Producer;

/// What came of asking for a new building.
enum class Placing {
    Placed,  ///< it is on the grid, selected and waiting to be paid for
    NoRoom,  ///< no free spot near the view fits it
    NoPark,  ///< the park is not on screen
};

/// The buildings that are running, asked directly by whoever needs to know. The grid owns them; a building
/// joins in its `onStart`, in each of its roles, and leaves when the handle goes, as it stops. The park only
/// refers to them weakly, so one that goes without stopping is never answered.
///
/// Each question lists its buildings newest first, except that one that leaves hands its place to the
/// newest of that question's. Every question has its own order, so that random choices among the answers,
/// such as which builder a construction takes, come out alike however the park was loaded. Keep an answer
/// past the call only as `engine::weakFrom`.
class Park final : public WorkerSupply {
public:
    /// Places a new building; see `ParkSpawner::place`.
    using Placer = std::function<Placing(const BuildingConfig& config, bool cannotBreak)>;

    Park();
    Park(const Park&) = delete;
    Park& operator=(const Park&) = delete;
    ~Park() override;

    /// For `all` and, with a catalog entry, `allOfKind`.
    [[nodiscard]] engine::Handle join(Building& building);
    /// For the rides' and stands' questions and `underConstruction`.
    [[nodiscard]] engine::Handle join(Producer& producer);
    /// For `underConstruction`, while it is upgraded.
    [[nodiscard]] engine::Handle join(BuildingCentral& castle);
    /// For `freeWorkerHouses` and `workerHouses`.
    [[nodiscard]] engine::Handle join(BuildingResource& house);
    /// The park on screen puts the new buildings on its grid while the handle lasts.
    [[nodiscard]] engine::Handle placeWith(Placer placer);

    /// Puts a new building, yet to be paid for, near the centre of the view.
    Placing place(const BuildingConfig& config, bool cannotBreak) const;

    [[nodiscard]] std::vector<Building*> all() const;
    /// Those that have this catalog id, in any state.
    [[nodiscard]] std::vector<Building*> allOfKind(std::string_view id) const;
    /// Rides that have been opened and stands that have been built.
    [[nodiscard]] std::vector<Producer*> productives() const;
    /// Those of `productives` that have this catalog id.
    [[nodiscard]] std::vector<Producer*> productivesOfKind(std::string_view id) const;
    [[nodiscard]] std::vector<Producer*> broken() const;
    /// Rides and stands that have been paid for.
    [[nodiscard]] std::vector<Producer*> paidFor() const;
    /// Rides and stands being built, rides waiting to open, and the castle while it is upgraded.
    [[nodiscard]] std::vector<Building*> underConstruction() const;
    /// The houses whose builder is free, and all houses. One that is being placed is in both.
    [[nodiscard]] std::vector<BuildingResource*> freeWorkerHouses() const;
    [[nodiscard]] std::vector<BuildingResource*> workerHouses() const;
    [[nodiscard]] bool hasFreeWorker() const override { return !freeWorkerHouses().empty(); }
    /// The running ride or stand that was picked, in any state; null for anything else.
    [[nodiscard]] Producer* producerOf(const Pickable& picked) const;

private:
    template <class T>
    class Roll;
    struct Kind;
    struct Lists;
    class Membership;

    [[nodiscard]] engine::Handle enter(std::function<void(Lists&)> leave);
    Kind& kind(std::string_view id);

    std::shared_ptr<Lists> lists_;
};

}  // namespace taffyton
