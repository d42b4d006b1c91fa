#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"

namespace taffyton {

class Building;
class BuildingCentral;
class BuildingResource;
class Producer;

/// The buildings that are running, and the one answerer of the queries in buildings/Signals.hpp. A building
/// joins in its `onStart`, in each of its roles, and leaves when the handle goes, as it stops.
///
/// Each query lists its buildings in the order in which the bus would call them: the newest first, except
/// that one that leaves hands its place to the newest of that query's. Every query has its own order, so
/// that the answers are those of one listener per building.
class Park {
public:
    explicit Park(qz::QZNotification& bus);
    Park(const Park&) = delete;
    Park& operator=(const Park&) = delete;
    ~Park();

    /// For `kAllBuildings` and, with a catalog entry, `allOfKind`.
    [[nodiscard]] engine::Handle join(Building& building);
    /// For the rides' and stands' queries and `kUnderConstruction`.
    [[nodiscard]] engine::Handle join(Producer& producer);
    /// For `kUnderConstruction`, while it is upgraded.
    [[nodiscard]] engine::Handle join(BuildingCentral& castle);
    /// For `kAvailableWorkers` and `kAllWorkers`.
    [[nodiscard]] engine::Handle join(BuildingResource& house);

private:
    template <class T>
    class Roll;
    struct Kind;
    struct Lists;
    class Membership;
    using Constructing = std::variant<Producer*, BuildingCentral*>;

    [[nodiscard]] engine::Handle enter(std::function<void(Lists&)> leave);
    Kind& kind(std::string_view id);

    qz::QZNotification& bus_;
    std::shared_ptr<Lists> lists_;
    std::vector<qz::Subscription> subscriptions_;
};

}  // namespace taffyton
