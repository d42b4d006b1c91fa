#include "taffyton/buildings/Park.hpp"

#include <algorithm>
#include <ranges>
#include <utility>

#include "taffyton/buildings/BuildingCentral.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/buildings/Signals.hpp"

namespace taffyton {

/// One query's buildings, kept as the bus keeps one path's listeners.
template <class T>
class Park::Roll {
public:
    void add(T item) { items_.push_back(item); }

    void remove(T item) {
        const auto found = std::ranges::find(items_, item);
        if (found == items_.end()) return;
        *found = items_.back();
        items_.pop_back();
    }

    /// Those that `pick` turns into an answer, newest first.
    template <class Answer, class Pick>
    [[nodiscard]] std::vector<Answer> answers(Pick pick) const {
        std::vector<Answer> found;
        for (const T& item : items_ | std::views::reverse) {
            if (Answer answer = pick(item)) found.push_back(answer);
        }
        return found;
    }

private:
    std::vector<T> items_;
};

struct Park::Kind {
    Roll<Building*> all;
    Roll<Producer*> productives;
};

struct Park::Lists {
    Roll<Building*> all;
    std::map<std::string, Kind, std::less<>> kinds;
    Roll<Producer*> productives;
    Roll<Constructing> constructing;
    Roll<BuildingResource*> houses;
    std::vector<std::shared_ptr<Membership>> memberships;
};

class Park::Membership final : public engine::Registration {
public:
    Membership(std::weak_ptr<Lists> lists, std::function<void(Lists&)> leave)
        : lists_(std::move(lists)), leave_(std::move(leave)) {}

    void end() noexcept override {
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

template <class T>
T* always(T* building) {
    return building;
}

}  // namespace

Park::Park(qz::QZNotification& bus) : bus_(bus), lists_(std::make_shared<Lists>()) {
    const auto listen = [this](const auto& signal, auto answer) {
        subscriptions_.push_back(bus_.registerListener(signal, *this, std::move(answer)));
    };
    listen(kAllBuildings, [this] { return lists_->all.answers<Building*>(always<Building>); });
    listen(kAllProductives, [this] {
        return lists_->productives.answers<Producer*>(
            [](Producer* producer) { return producer->isOpen() ? producer : nullptr; });
    });
    listen(kBrokenBuildings, [this] {
        return lists_->productives.answers<Producer*>([](Producer* producer) {
            return producer->state() == BuildingState::Broken ? producer : nullptr;
        });
    });
    listen(kExperienceValid, [this] {
        return lists_->productives.answers<Producer*>([](Producer* producer) {
            return producer->state() != BuildingState::Build ? producer : nullptr;
        });
    });
    listen(kUnderConstruction, [this] {
        return lists_->constructing.answers<Building*>([](const Constructing& building) -> Building* {
            if (Producer* const* producer = std::get_if<Producer*>(&building)) {
                return (*producer)->isUnderConstruction() ? *producer : nullptr;
            }
            BuildingCentral* castle = std::get<BuildingCentral*>(building);
            return castle->state() == BuildingState::Upgrading ? castle : nullptr;
        });
    });
    listen(kAvailableWorkers, [this] {
        return lists_->houses.answers<BuildingResource*>(
            [](BuildingResource* house) { return house->hasFreeBuilder() ? house : nullptr; });
    });
    listen(kAllWorkers, [this] {
        return lists_->houses.answers<Building*>([](BuildingResource* house) -> Building* { return house; });
    });
}

Park::~Park() = default;

engine::Handle Park::join(Building& building) {
    Building* const joining = &building;
    lists_->all.add(joining);
    if (!building.config()) {
        return enter([joining](Lists& lists) { lists.all.remove(joining); });
    }
    kind(building.id()).all.add(joining);
    return enter([joining, id = std::string(building.id())](Lists& lists) {
        lists.all.remove(joining);
        if (const auto found = lists.kinds.find(id); found != lists.kinds.end())
            found->second.all.remove(joining);
    });
}

engine::Handle Park::join(Producer& producer) {
    Producer* const joining = &producer;
    lists_->productives.add(joining);
    kind(producer.id()).productives.add(joining);
    lists_->constructing.add(joining);
    return enter([joining, id = std::string(producer.id())](Lists& lists) {
        lists.productives.remove(joining);
        if (const auto found = lists.kinds.find(id); found != lists.kinds.end()) {
            found->second.productives.remove(joining);
        }
        lists.constructing.remove(joining);
    });
}

engine::Handle Park::join(BuildingCentral& castle) {
    BuildingCentral* const joining = &castle;
    lists_->constructing.add(joining);
    return enter([joining](Lists& lists) { lists.constructing.remove(joining); });
}

engine::Handle Park::join(BuildingResource& house) {
    BuildingResource* const joining = &house;
    lists_->houses.add(joining);
    return enter([joining](Lists& lists) { lists.houses.remove(joining); });
}

engine::Handle Park::enter(std::function<void(Lists&)> leave) {
    return engine::Handle(
        lists_->memberships.emplace_back(std::make_shared<Membership>(lists_, std::move(leave))));
}

Park::Kind& Park::kind(std::string_view id) {
    if (const auto found = lists_->kinds.find(id); found != lists_->kinds.end()) return found->second;
    Kind& kind = lists_->kinds[std::string(id)];
    subscriptions_.push_back(bus_.registerListener(
        allOfKind(id), *this, [&kind] { return kind.all.answers<Building*>(always<Building>); }));
    subscriptions_.push_back(bus_.registerListener(productivesOfKind(id), *this, [&kind] {
        return kind.productives.answers<Producer*>(
            [](Producer* producer) { return producer->isOpen() ? producer : nullptr; });
    }));
    return kind;
}

}  // namespace taffyton
