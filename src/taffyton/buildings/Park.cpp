/*
 * Keeps the lists of running buildings from which questions about the park are answered. Each
 * `join` adds its building to the lists of one role and passes `enter` a function that takes it
 * out of the same lists; ending the handle runs that function once. The lists sit in one shared
 * object that memberships hold weakly, so a handle may outlive the park and then does nothing.
 * Questions read a `Roll` from back to front, skip buildings that are gone and, where state
 * matters, look at it at that moment.
 */
#include "taffyton/buildings/Park.hpp"

#include <algorithm>
#include <ranges>
#include <utility>

#include "engine/base/Object.hpp"
#include "taffyton/buildings/BuildingCentral.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/buildings/Producer.hpp"

namespace taffyton {

/// One question's buildings, in the order in which they are answered backwards.
template <class T>
class Park::Roll {
public:
    // An item must not be added twice, as `remove` takes out a single entry.
    void add(T& item) { items_.push_back({&item, engine::weakFrom(item)}); }

    // Fills the gap with the last entry instead of shifting the rest. From A, B, C, D, removing B
    // leaves A, D, C, which is answered as C, D, A. An item that is not listed changes nothing.
    void remove(const T* item) {
        const auto found = std::ranges::find(items_, item, &Entry::key);
        if (found == items_.end()) return;
        *found = std::move(items_.back());
        items_.pop_back();
    }

    /// Those that `keep` accepts, newest first.
    template <class Keep>
    [[nodiscard]] std::vector<T*> answers(Keep keep) const {
        std::vector<T*> found;
        for (const Entry& entry : items_ | std::views::reverse) {
            // The lock holds the building only while `keep` looks at it; the raw pointer in the
            // answer does not keep it alive.
            if (const auto alive = entry.item.lock(); alive && keep(*alive)) found.push_back(alive.get());
        }
        return found;
    }
    [[nodiscard]] std::vector<T*> answers() const {
        return answers([](const T&) { return true; });
    }
    // Compares addresses alone, so `picked` need not be a `T`. The answer is null for one that is
    // not listed or no longer alive.
    [[nodiscard]] T* find(const Pickable& picked) const {
        const auto found =
            std::ranges::find_if(items_, [&picked](const Entry& entry) { return entry.key == &picked; });
        return found == items_.end() ? nullptr : found->item.lock().get();
    }

private:
    struct Entry {
        const T* key;  // only to be found by as it leaves, perhaps while it is destroyed
        std::weak_ptr<T> item;
    };
    std::vector<Entry> items_;
};

// The lists for one catalog id. A kind stays in the map when its last building has left, and then
// answers nothing.
struct Park::Kind {
    Roll<Building> all;
    Roll<Producer> productives;
};

struct Park::Lists {
    Roll<Building> all;
    std::map<std::string, Kind, std::less<>> kinds;
    Roll<Producer> productives;
    Roll<Building> constructing;
    Roll<BuildingResource> houses;
    Placer placer;
    std::vector<std::shared_ptr<Membership>> memberships;
};

// One registration, undone by `leave_`. `Lists` owns it and it refers back weakly, so the two do
// not keep each other alive.
class Park::Membership final : public engine::Registration {
public:
    Membership(std::weak_ptr<Lists> lists, std::function<void(Lists&)> leave)
        : lists_(std::move(lists)), leave_(std::move(leave)) {}

    void end() noexcept override {
        // Emptied first, so that a second `end`, even one made from within `leave_`, finds nothing
        // to do and `ended` is already true.
        const auto lists = std::exchange(lists_, {}).lock();
        if (!lists) return;
        leave_(*lists);
        std::erase_if(lists->memberships,
                      [this](const auto& membership) { return membership.get() == this; });
    }
    [[nodiscard]] bool ended() const noexcept override { return lists_.expired(); }

private:
    std::weak_ptr<Lists> lists_;
    std::function<void(Lists&)> leave_;
};

namespace {

bool isOpen(const Producer& producer) {
    return producer.isOpen();
}

}  // namespace

Park::Park() : lists_(std::make_shared<Lists>()) {}

Park::~Park() = default;

engine::Handle Park::join(Building& building) {
    lists_->all.add(building);
    if (!building.config()) {
        return enter([joining = &building](Lists& lists) { lists.all.remove(joining); });
    }
    kind(building.id()).all.add(building);
    // The id is copied and the building kept as a bare address, so leaving never calls into a
    // building that may be half destroyed.
    return enter([joining = &building, id = std::string(building.id())](Lists& lists) {
        lists.all.remove(joining);
        if (const auto found = lists.kinds.find(id); found != lists.kinds.end())
            found->second.all.remove(joining);
    });
}

engine::Handle Park::join(Producer& producer) {
    lists_->productives.add(producer);
    kind(producer.id()).productives.add(producer);
    lists_->constructing.add(producer);
    return enter([joining = &producer, id = std::string(producer.id())](Lists& lists) {
        lists.productives.remove(joining);
        if (const auto found = lists.kinds.find(id); found != lists.kinds.end()) {
            found->second.productives.remove(joining);
        }
        lists.constructing.remove(joining);
    });
}

engine::Handle Park::join(BuildingCentral& castle) {
    lists_->constructing.add(castle);
    return enter([joining = &castle](Lists& lists) { lists.constructing.remove(joining); });
}

engine::Handle Park::join(BuildingResource& house) {
    lists_->houses.add(house);
    return enter([joining = &house](Lists& lists) { lists.houses.remove(joining); });
}

engine::Handle Park::placeWith(Placer placer) {
    lists_->placer = std::move(placer);
    return enter([](Lists& lists) { lists.placer = nullptr; });
}

Placing Park::place(const BuildingConfig& config, bool cannotBreak) const {
    // A copy: placing may end the placer's own registration.
    const Placer placer = lists_->placer;
    return placer ? placer(config, cannotBreak) : Placing::NoPark;
}

std::vector<Building*> Park::all() const {
    return lists_->all.answers();
}

std::vector<Building*> Park::allOfKind(std::string_view id) const {
    const auto found = lists_->kinds.find(id);
    return found == lists_->kinds.end() ? std::vector<Building*>{} : found->second.all.answers();
}

std::vector<Producer*> Park::productives() const {
    return lists_->productives.answers(isOpen);
}

std::vector<Producer*> Park::productivesOfKind(std::string_view id) const {
    const auto found = lists_->kinds.find(id);
    return found == lists_->kinds.end() ? std::vector<Producer*>{}
                                        : found->second.productives.answers(isOpen);
}

std::vector<Producer*> Park::broken() const {
    return lists_->productives.answers(
        [](const Producer& producer) { return producer.state() == BuildingState::Broken; });
}

std::vector<Producer*> Park::paidFor() const {
    // Every state but `Build` counts, so one still being built or now broken is included.
    return lists_->productives.answers(
        [](const Producer& producer) { return producer.state() != BuildingState::Build; });
}

std::vector<Building*> Park::underConstruction() const {
    // The state decides, not the membership: a castle in `Upgrading` is listed, and in
    // `WaitingUpgradeClaim` it is not.
    return lists_->constructing.answers([](const Building& building) {
        const BuildingState state = building.state();
        return state == BuildingState::Building || state == BuildingState::WaitingForOpen ||
               state == BuildingState::Upgrading;
    });
}

std::vector<BuildingResource*> Park::freeWorkerHouses() const {
    return lists_->houses.answers([](const BuildingResource& house) { return house.hasFreeBuilder(); });
}

Producer* Park::producerOf(const Pickable& picked) const {
    return lists_->productives.find(picked);
}

std::vector<BuildingResource*> Park::workerHouses() const {
    return lists_->houses.answers();
}

engine::Handle Park::enter(std::function<void(Lists&)> leave) {
    return engine::Handle(
        lists_->memberships.emplace_back(std::make_shared<Membership>(lists_, std::move(leave))));
}

Park::Kind& Park::kind(std::string_view id) {
    // Looked up first, so that a string is built only for a kind not seen before. Map nodes do not
    // move, so the reference stays good as more kinds are added.
    if (const auto found = lists_->kinds.find(id); found != lists_->kinds.end()) return found->second;
    return lists_->kinds[std::string(id)];
}

}  // namespace taffyton
