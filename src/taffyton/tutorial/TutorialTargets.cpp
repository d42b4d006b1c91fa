/*
 * Builds the script's targets, building finders and checks as closures that look everything up
 * afresh whenever a step calls them. A closure captures its id by value and takes the rest from
 * the lookup it is given, so nothing found in one call is kept for the next. Most targets come
 * from two builders, one for buttons and one for buildings' main groups. Both answer null when a
 * screen, panel or building on the way is missing, which callers have to expect. The checks in
 * `purchases` read building states through the same finders or directly from the park.
 */
#include "taffyton/tutorial/TutorialTargets.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "taffyton/buildings/BuildButtons.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"
#include "taffyton/screens/hud/ButtonsHud.hpp"
#include "taffyton/screens/hud/CreditsHud.hpp"
#include "taffyton/screens/shop/BuildingCell.hpp"
#include "taffyton/screens/shop/ContentPreShop.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/Signals.hpp"
#include "taffyton/tutorial/TutorialPlacement.hpp"

namespace taffyton {
namespace {

// Marks a type that asks for buildings in any state: "all_wheel" looks for the kind "wheel"
// through `allOfKind`, while plain "wheel" goes through `productivesOfKind`.
constexpr std::string_view kAllPrefix = "all_";

// Turns a raw pointer into a shared one, and lets null through; the check has to come first
// because `sharedFrom` takes a reference.
template <class Node>
engine::NodePtr shared(Node* node) {
    return node ? engine::sharedFrom(static_cast<engine::Node&>(*node)) : nullptr;
}

/// A button's target: `find` answers the button, or null.
template <class Find>
TutorialTarget button(const std::string& name, const Find& find) {
    // `find` is copied into both closures, so the node and the touch area are looked up
    // separately, each at its own time. The spotlight gets the button itself, the wait for a tap
    // only its touch area.
    return {.name = name,
            .node = [find](const TutorialLookup& lookup) { return shared(find(lookup)); },
            .touchArea = [find](const TutorialLookup& lookup) -> engine::NodePtr {
                auto* found = find(lookup);
                return found ? shared(&found->qzbutton.touchArea()) : nullptr;
            }};
}

// The menu sits in the hub's own stack, inside the shop's stack, so both have to be found. The raw
// pointer keeps nothing alive: use it within the same lookup and do not store it.
ContentPreShop* shopMenu(const TutorialLookup& lookup) {
    const auto hub = lookup.stacks.shop->peekContent<ContentShopHub>();
    return hub ? hub->localStack().peekContent<ContentPreShop>().get() : nullptr;
}

CreditsHud* creditsHud(const TutorialLookup& lookup) {
    return lookup.stacks.ui->peekContent<CreditsHud>().get();
}

// A template because the park's queries answer vectors of different pointer types; each element
// converts to `Building*` only here.
template <class Answer>
Building* first(const std::vector<Answer*>& answers) {
    return answers.empty() ? nullptr : answers.front();
}

/// The first building among `answers` that is being placed.
template <class Answer>
BuildButtons::AcceptButton* acceptButtonAmong(const std::vector<Answer*>& answers) {
    // A building without a main group, or whose group has no build buttons, is passed over, so
    // finished buildings of the same kind may stand before the one being placed.
    for (Building* building : answers) {
        if (const auto group = building->getMainGroupIfExists(); group && group->buildButtons())
            return &group->buildButtons()->acceptButton();
    }
    return nullptr;
}

// Leaves `touchArea` empty, so such a target can be shown but gives a wait for a tap nothing to
// tap.
TutorialTarget mainGroupOf(std::string name, BuildingFinder finder) {
    return {.name = std::move(name), .node = [finder = std::move(finder)](const TutorialLookup& lookup) {
                const auto building = finder(lookup);
                return building ? engine::NodePtr(building->getMainGroupIfExists()) : nullptr;
            }};
}

}  // namespace

namespace targets {

std::optional<engine::Box> pictureBounds(const engine::Node& node) {
    // Ends the whole branch: children of a hidden or fully clear group count for nothing, whatever
    // their own alpha.
    if (!node.isVisible() || node.alpha() == 0) return std::nullopt;
    if (const auto* image = node.asImage(); image && image->sheet()) {
        // As the image draws them: the frame's pixels within its untrimmed box, scaled to the image's size.
        const engine::SheetFrame& frame = image->sheet()->frame(image->sheetFrame());
        // Example: an untrimmed size of 100x80 with 60x40 packed pixels at offset (20, 10) gives a
        // box from (-30, -30) to (30, 10) about the centre. If the image's trim size is 120x80,
        // both scales are 2 and the box becomes (-60, -60) to (60, 20), before the world
        // transform.
        const engine::Size box = frame.size();
        const engine::Size packed = frame.packed.size();
        const engine::Box pixels =
            engine::Transform{.a = image->trimSize().width / packed.width,
                              .d = image->trimSize().height / packed.height}
                .enclose(
                    engine::Box::at(frame.sourceOffset - engine::Vec2{box.width, box.height} / 2, packed));
        return image->worldTransform().enclose(pixels);
    }
    // A group is measured by its children alone, so its hidden parts do not widen the box, and a
    // group that shows nothing answers null. Any other node answers its content bounds.
    const auto* group = node.asGroup();
    if (group == nullptr) return node.contentBounds();
    std::optional<engine::Box> bounds;
    for (const auto& child : group->children()) {
        // The first part found starts the box. Starting from a zero box instead would stretch the
        // result to the origin.
        if (const auto part = pictureBounds(*child)) bounds = bounds ? bounds->united(*part) : *part;
    }
    return bounds;
}

ContentGame* parkScreen(const TutorialLookup& lookup) {
    return lookup.stacks.main->peekContent<ContentGame>().get();
}

TutorialTarget parkTaps() {
    // Has no `node`, since there is nothing here for the spotlight to shine on; the target only
    // serves to wait for a tap.
    return {.name = "park", .touchArea = [](const TutorialLookup& lookup) -> engine::NodePtr {
                auto* park = parkScreen(lookup);
                return park ? shared(&park->scrollableGrid().tapCatcher()) : nullptr;
            }};
}

TutorialTarget shopButton() {
    return button("shop button", [](const TutorialLookup& lookup) -> qz::ButtonBasic* {
        auto* park = parkScreen(lookup);
        return park ? &park->buttonsHud().shopButton() : nullptr;
    });
}

TutorialTarget ridesButton() {
    return button("rides button", [](const TutorialLookup& lookup) -> qz::ButtonBasic* {
        auto* menu = shopMenu(lookup);
        return menu ? &menu->buildingsButton() : nullptr;
    });
}

TutorialTarget standsButton() {
    return button("stands button", [](const TutorialLookup& lookup) -> qz::ButtonBasic* {
        auto* menu = shopMenu(lookup);
        return menu ? &menu->standsButton() : nullptr;
    });
}

TutorialTarget moreGamesButton() {
    return button("more games button", [](const TutorialLookup& lookup) -> qz::ButtonBasic* {
        auto* menu = shopMenu(lookup);
        return menu ? &menu->moreGamesButton() : nullptr;
    });
}

TutorialTarget shopCell(const std::string& id) {
    // Asks over the bus, under a signal that carries the id, so the shop's layout need not be
    // known. No answer means that no such cell is there now; of several, the first is taken.
    const auto cellOf = [id](const TutorialLookup& lookup) -> BuildingCell* {
        const auto cells = lookup.bus.notify(kShopCellQuery / id);
        return cells.empty() ? nullptr : cells.front();
    };
    TutorialTarget target =
        button("shop cell of " + id, [cellOf](const TutorialLookup& lookup) -> qz::ButtonBasic* {
            auto* cell = cellOf(lookup);
            return cell ? &cell->button() : nullptr;
        });
    // Replaces the node that `button` set, so that the light falls on the whole cell while the tap
    // is still expected on its buy button.
    target.node = [cellOf](const TutorialLookup& lookup) { return shared(cellOf(lookup)); };
    // Looks through all buildings of the kind, since an older one that is already finished may
    // come before the one just bought.
    target.tookEffect = [id](const TutorialLookup& lookup) {
        return std::ranges::any_of(lookup.park.allOfKind(id), [](const Building* building) {
            return building->state() == BuildingState::Build;
        });
    };
    target.afterTap = [id](const TutorialLookup& lookup) {
        for (Building* building : lookup.park.allOfKind(id)) {
            if (building->state() == BuildingState::Build) placeInView(lookup, *building);
        }
    };
    return target;
}

TutorialTarget acceptOf(const std::string& id) {
    return button("accept of " + id, [id](const TutorialLookup& lookup) {
        return acceptButtonAmong(lookup.park.allOfKind(id));
    });
}

TutorialTarget acceptOfWorkerHouse() {
    return button("accept of the worker house",
                  [](const TutorialLookup& lookup) { return acceptButtonAmong(lookup.park.workerHouses()); });
}

TutorialTarget workersCounter() {
    return button("workers counter", [](const TutorialLookup& lookup) -> qz::ButtonBasic* {
        auto* hud = creditsHud(lookup);
        return hud ? &hud->workersButton() : nullptr;
    });
}

TutorialTarget experienceDisplay() {
    return {.name = "experience display", .node = [](const TutorialLookup& lookup) -> engine::NodePtr {
                auto* hud = creditsHud(lookup);
                return hud ? shared(&hud->expResourceDisplay()) : nullptr;
            }};
}

TutorialTarget hudAction() {
    return button("panel's action", [](const TutorialLookup& lookup) -> qz::ButtonBasic* {
        auto* park = parkScreen(lookup);
        const auto panel = park ? park->selection().buildingHud() : nullptr;
        return panel ? panel->actionButton() : nullptr;
    });
}

TutorialTarget firstOfKind(const std::string& id) {
    // The qualifier matters: within `targets`, plain `firstOfKind` is this very function, which
    // answers a target and not a finder.
    return mainGroupOf(id, buildings::firstOfKind(id));
}

TutorialTarget castle() {
    return mainGroupOf("castle", buildings::castle());
}

}  // namespace targets

namespace buildings {

BuildingFinder firstOfKind(const std::string& id) {
    return [id](const TutorialLookup& lookup) {
        Building* found = first(lookup.park.allOfKind(id));
        return found ? engine::sharedFrom(*found) : nullptr;
    };
}

BuildingFinder castle() {
    // Goes through the park screen, unlike `firstOfKind`, which asks `lookup.park`. It therefore
    // answers null while another screen is on top, even though the castle exists.
    return [](const TutorialLookup& lookup) -> std::shared_ptr<Building> {
        auto* park = targets::parkScreen(lookup);
        return park ? park->centralBuilding() : nullptr;
    };
}

std::shared_ptr<Building> anyOfType(const TutorialLookup& lookup, std::string_view type) {
    if (type == "central") return castle()(lookup);
    std::vector<Building*> found;
    if (type.starts_with(kAllPrefix)) {
        found = lookup.park.allOfKind(type.substr(kAllPrefix.size()));
    } else {
        // Copies the producers into a vector of `Building*`, so that the pick below serves both
        // branches.
        for (Producer* producer : lookup.park.productivesOfKind(type)) found.push_back(producer);
    }
    // Has to come before the draw, which would otherwise get the range 0 to -1. It also leaves the
    // random sequence untouched when there is nothing to choose from.
    if (found.empty()) return nullptr;
    // For three buildings the bounds are 0 and 2, the first and last index.
    const int chosen = lookup.random.integer(0, static_cast<int>(found.size()) - 1);
    return engine::sharedFrom(*found[static_cast<std::size_t>(chosen)]);
}

}  // namespace buildings

namespace purchases {
namespace {

/// Whether the first building of that kind is past all of `states`; false when there is none.
ParkCheck firstIsPast(const std::string& id, std::vector<BuildingState> states) {
    // Only the first building counts, even when a later one is further along. The null test comes
    // first, so a missing building answers false and its state is never read.
    return [id, states = std::move(states)](const TutorialLookup& lookup) {
        const auto building = buildings::firstOfKind(id)(lookup);
        return building && std::ranges::find(states, building->state()) == states.end();
    };
}

}  // namespace

// Any building of the kind will do, not just the first. One in the `Build` state is still being
// placed and does not count as bought.
ParkCheck bought(const std::string& id) {
    return [id](const TutorialLookup& lookup) {
        return std::ranges::any_of(lookup.park.allOfKind(id), [](const Building* building) {
            return building->cannotBreak() && building->state() != BuildingState::Build;
        });
    };
}

ParkCheck built(const std::string& id) {
    return firstIsPast(id, {BuildingState::Build, BuildingState::Building});
}

// Differs from `built` by one state: a first building in `WaitingForOpen` is built but not yet
// opened.
ParkCheck opened(const std::string& id) {
    return firstIsPast(id, {BuildingState::Build, BuildingState::Building, BuildingState::WaitingForOpen});
}

ParkCheck castleUpgraded() {
    return [](const TutorialLookup& lookup) {
        const auto castle = buildings::castle()(lookup);
        // The two states cover an upgrade that is running or waits to be claimed, the level one
        // that is over. When the castle is not found because the park is not on top, the level
        // alone decides.
        const bool upgrading = castle && (castle->state() == BuildingState::Upgrading ||
                                          castle->state() == BuildingState::WaitingUpgradeClaim);
        return upgrading || lookup.castle.level() > 1;
    };
}

}  // namespace purchases

}  // namespace taffyton
