#include "taffyton/tutorial/TutorialTargets.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "taffyton/buildings/BuildButtons.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"
#include "taffyton/screens/hud/ButtonsHud.hpp"
#include "taffyton/screens/hud/CreditsHud.hpp"
#include "taffyton/screens/shop/BuildingCell.hpp"
#include "taffyton/screens/shop/ContentPreShop.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/Signals.hpp"

namespace taffyton {
namespace {

constexpr std::string_view kAllPrefix = "all_";

template <class Node>
engine::NodePtr shared(Node* node) {
    return node ? engine::sharedFrom(static_cast<engine::Node&>(*node)) : nullptr;
}

/// A button's target: `find` answers the button, or null.
template <class Find>
TutorialTarget button(const std::string& name, const Find& find) {
    return {.name = name,
            .node = [find](const GameContext& game) { return shared(find(game)); },
            .touchArea = [find](const GameContext& game) -> engine::NodePtr {
                auto* found = find(game);
                return found ? shared(&found->qzbutton.touchArea()) : nullptr;
            }};
}

ContentPreShop* shopMenu(const GameContext& game) {
    const auto hub = game.stacks.shop->peekContent<ContentShopHub>();
    return hub ? hub->localStack().peekContent<ContentPreShop>().get() : nullptr;
}

CreditsHud* creditsHud(const GameContext& game) {
    return game.stacks.ui->peekContent<CreditsHud>().get();
}

template <class Answer>
Building* first(const std::vector<Answer*>& answers) {
    return answers.empty() ? nullptr : answers.front();
}

/// The first building among `answers` that is being placed.
template <class Answer>
BuildButtons::AcceptButton* acceptButtonAmong(const std::vector<Answer*>& answers) {
    for (Building* building : answers) {
        if (const auto group = building->getMainGroupIfExists(); group && group->buildButtons())
            return &group->buildButtons()->acceptButton();
    }
    return nullptr;
}

TutorialTarget mainGroupOf(std::string name, BuildingFinder finder) {
    return {.name = std::move(name), .node = [finder = std::move(finder)](const GameContext& game) {
                const auto building = finder(game);
                return building ? engine::NodePtr(building->getMainGroupIfExists()) : nullptr;
            }};
}

}  // namespace

namespace targets {

ContentGame* parkScreen(const GameContext& game) {
    return game.stacks.main->peekContent<ContentGame>().get();
}

TutorialTarget shopButton() {
    return button("shop button", [](const GameContext& game) -> qz::ButtonBasic* {
        auto* park = parkScreen(game);
        return park ? &park->buttonsHud().shopButton() : nullptr;
    });
}

TutorialTarget ridesButton() {
    return button("rides button", [](const GameContext& game) -> qz::ButtonBasic* {
        auto* menu = shopMenu(game);
        return menu ? &menu->buildingsButton() : nullptr;
    });
}

TutorialTarget standsButton() {
    return button("stands button", [](const GameContext& game) -> qz::ButtonBasic* {
        auto* menu = shopMenu(game);
        return menu ? &menu->standsButton() : nullptr;
    });
}

TutorialTarget shopCell(const std::string& id) {
    const auto cellOf = [id](const GameContext& game) -> BuildingCell* {
        const auto cells = game.bus.notify(kShopCellQuery / id);
        return cells.empty() ? nullptr : cells.front();
    };
    TutorialTarget target =
        button("shop cell of " + id, [cellOf](const GameContext& game) -> qz::ButtonBasic* {
            auto* cell = cellOf(game);
            return cell ? &cell->button() : nullptr;
        });
    target.node = [cellOf](const GameContext& game) { return shared(cellOf(game)); };
    target.tookEffect = [id](const GameContext& game) {
        return std::ranges::any_of(game.bus.notify(allOfKind(id)), [](const Building* building) {
            return building->state() == BuildingState::Build;
        });
    };
    return target;
}

TutorialTarget acceptOf(const std::string& id) {
    return button("accept of " + id, [id](const GameContext& game) {
        return acceptButtonAmong(game.bus.notify(allOfKind(id)));
    });
}

TutorialTarget acceptOfWorkerHouse() {
    return button("accept of the worker house",
                  [](const GameContext& game) { return acceptButtonAmong(game.bus.notify(kAllWorkers)); });
}

TutorialTarget workersCounter() {
    return button("workers counter", [](const GameContext& game) -> qz::ButtonBasic* {
        auto* hud = creditsHud(game);
        return hud ? &hud->workersButton() : nullptr;
    });
}

TutorialTarget experienceDisplay() {
    return {.name = "experience display", .node = [](const GameContext& game) -> engine::NodePtr {
                auto* hud = creditsHud(game);
                return hud ? shared(&hud->expResourceDisplay()) : nullptr;
            }};
}

TutorialTarget hudAction() {
    return button("panel's action", [](const GameContext& game) -> qz::ButtonBasic* {
        auto* park = parkScreen(game);
        const auto panel = park ? park->selection().buildingHud() : nullptr;
        return panel ? panel->actionButton() : nullptr;
    });
}

TutorialTarget firstOfKind(const std::string& id) {
    return mainGroupOf(id, buildings::firstOfKind(id));
}

TutorialTarget castle() {
    return mainGroupOf("castle", buildings::castle());
}

}  // namespace targets

namespace buildings {

BuildingFinder firstOfKind(const std::string& id) {
    return [id](const GameContext& game) {
        Building* found = first(game.bus.notify(allOfKind(id)));
        return found ? engine::sharedFrom(*found) : nullptr;
    };
}

BuildingFinder castle() {
    return [](const GameContext& game) -> std::shared_ptr<Building> {
        auto* park = targets::parkScreen(game);
        return park ? park->centralBuilding() : nullptr;
    };
}

std::shared_ptr<Building> anyOfType(const GameContext& game, std::string_view type) {
    if (type == "central") return castle()(game);
    std::vector<Building*> found;
    if (type.starts_with(kAllPrefix)) {
        found = game.bus.notify(allOfKind(type.substr(kAllPrefix.size())));
    } else {
        for (Producer* producer : game.bus.notify(productivesOfKind(type))) found.push_back(producer);
    }
    if (found.empty()) return nullptr;
    const int chosen = game.engine.random.integer(0, static_cast<int>(found.size()) - 1);
    return engine::sharedFrom(*found[static_cast<std::size_t>(chosen)]);
}

}  // namespace buildings

namespace purchases {
namespace {

/// Whether the first building of that kind is past all of `states`; false when there is none.
ParkCheck firstIsPast(const std::string& id, std::vector<BuildingState> states) {
    return [id, states = std::move(states)](const GameContext& game) {
        const auto building = buildings::firstOfKind(id)(game);
        return building && std::ranges::find(states, building->state()) == states.end();
    };
}

}  // namespace

ParkCheck bought(const std::string& id) {
    return [id](const GameContext& game) {
        return std::ranges::any_of(game.bus.notify(allOfKind(id)), [](const Building* building) {
            return building->cannotBreak() && building->state() != BuildingState::Build;
        });
    };
}

ParkCheck built(const std::string& id) {
    return firstIsPast(id, {BuildingState::Build, BuildingState::Building});
}

ParkCheck opened(const std::string& id) {
    return firstIsPast(id, {BuildingState::Build, BuildingState::Building, BuildingState::WaitingForOpen});
}

ParkCheck castleUpgraded() {
    return [](const GameContext& game) {
        const auto castle = buildings::castle()(game);
        const bool upgrading = castle && (castle->state() == BuildingState::Upgrading ||
                                          castle->state() == BuildingState::WaitingUpgradeClaim);
        return upgrading || game.castle.level() > 1;
    };
}

}  // namespace purchases

}  // namespace taffyton
