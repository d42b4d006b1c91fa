/*
 * Builds one State snapshot by reading the engine and the game. observe fills some fields itself
 * and hands the same State to the helpers, which add the rest apart from the errors. Buttons come
 * from two sources into one list, the alert's first and then those of the library's screens, so a
 * search by name meets an alert's button first. tapPointOf serves both the building list and the
 * tutorial's target, so the two agree on where a building is tapped.
 */
#include "playtest/Observe.hpp"

#include <algorithm>
#include <numeric>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/screens/Inspection.hpp"
#include "taffyton/Game.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/tutorial/Tutorial.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"

namespace playtest {
namespace {

using engine::Box;
using engine::Node;

// Walks the tree depth first, so texts come out in the order of the children. A hidden or fully
// transparent node ends the walk for its whole subtree.
void collectTexts(const Node& node, std::vector<State::Text>& texts) {
    if (!node.isVisible() || node.alpha() <= 0) return;
    if (const auto* content = node.asText()) {
        const Box bounds = node.contentBounds();
        // Touching the screen is enough. The full bounds are reported, so the centre of a text
        // that is partly cut off may lie off screen.
        if (content->text().empty() || bounds.width() <= 0 ||
            !bounds.intersects(node.display().screen().visible))
            return;
        texts.push_back(
            {content->text(), bounds.center().x, bounds.center().y, bounds.width(), bounds.height()});
    } else if (const auto* group = node.asGroup()) {
        for (const auto& child : group->children()) collectTexts(*child, texts);
    }
}

void observeEngine(engine::Engine& engine, State& state) {
    const Box& screen = engine.display.screen().visible;
    state.time = engine.clock.wallTime();
    state.screen = {screen.xMin, screen.yMin, screen.xMax, screen.yMax};
    collectTexts(engine.display.root(), state.texts);
    if (const auto* alert = engine.alerts.current()) state.alert = {alert->title, alert->message};
    for (const auto& [label, center] : engine.alerts.buttons())
        state.buttons.push_back({label, center.x, center.y});
    for (const auto& notification : engine.notifications.scheduled()) {
        state.notifications.push_back({notification.time, notification.content.alert});
    }
}

/// A point of its hit shape, on the screen. Where it can, one that no building in front covers and that no
/// balloon or button lies over.
engine::Vec2 tapPointOf(engine::Engine& engine, taffyton::Game& game, const taffyton::Building& building) {
    const auto page = building.getMainGroupIfExists();
    // A building with no main group has no shapes to aim at and is reported at 0, 0.
    if (!page) return {};
    std::vector<engine::Vec2> points;
    for (const engine::Fixture& part : page->buildingShapes()) {
        const engine::Vec2 sum = std::accumulate(part.shape.begin(), part.shape.end(), engine::Vec2{});
        // The mean of the corners. A part with corners 0,0 10,0 10,10 and 0,10 has its middle at
        // 5,5.
        const engine::Vec2 middle = sum / static_cast<double>(part.shape.size());
        points.push_back(middle);
        // Each corner is drawn in towards the middle, to stay off the edge of the shape: 0,0 in a
        // part with its middle at 5,5 becomes 1.5,1.5. These give other places to try when the
        // middle is covered.
        for (const engine::Vec2 corner : part.shape) points.push_back(middle + (corner - middle) * 0.7);
    }
    // Nearest to the page's origin first, so the search below settles on the most central clear
    // point. Ties keep the order of the parts.
    std::ranges::stable_sort(points, {}, &engine::Vec2::length);

    const Node& catcher = building.scrollPages()->tapCatcher();
    // The tutorial lies over everything, and hands the touch on to what it waits for.
    const Node* tutorial = game.tutorial.overlay();
    // Two tests must pass: the game's own picking has to choose this building, and no foreign
    // touch listener may lie in front. The first takes the point moved by the page's position, the
    // second takes it in content coordinates.
    const auto isClear = [&](engine::Vec2 point) {
        if (game.tapTargets.pickAt(page->position() + point).get() != &building) return false;
        const auto reached = engine.input.firstHit(page->localToContent(point), [&](const Node& node) {
            return node.onTouch.hasListeners() && !(tutorial && node.isWithin(*tutorial));
        });
        // The catcher and the nodes within the page are the building's own way of being touched,
        // so they do not count as cover.
        return !reached || reached.get() == &catcher || reached->isWithin(*page);
    };
    const auto clear = std::ranges::find_if(points, isClear);
    // With no clear point, the nearest one is given although something covers it; with no shapes
    // at all, the page's origin.
    return page->localToContent(clear != points.end() ? *clear
                                : points.empty()      ? engine::Vec2{}
                                                      : points.front());
}

void observeBuildings(engine::Engine& engine, taffyton::Game& game, State& state) {
    for (const taffyton::Building* building : game.park.all()) {
        const engine::Vec2 point = tapPointOf(engine, game, *building);
        state.buildings.push_back({std::string(building->config() ? building->id() : "central"),
                                   building->uniqueId(), std::string(nameOf(building->state())),
                                   building->position().row, building->position().col,
                                   building->selectedMode(), point.x, point.y});
    }
    // Sorted by id, so that the order does not depend on how the park keeps its buildings.
    std::ranges::stable_sort(state.buildings, {}, &State::Building::uniqueId);
}

void observeTutorial(engine::Engine& engine, taffyton::Game& game, State& state) {
    const taffyton::TutorialOverlay* overlay = game.tutorial.overlay();
    if (!overlay || !overlay->isRunning()) return;
    // Set as soon as the overlay runs. A tutorial without a target therefore means that one is
    // running but has nothing to point at now.
    State::Tutorial& tutorial = state.tutorial.emplace();
    if (const auto building = overlay->focusedBuilding()) {
        const engine::Vec2 point = tapPointOf(engine, game, *building);
        tutorial.target = State::Point{point.x, point.y};
    } else if (const auto target = overlay->focusedTarget(); target && !target->isRemoved()) {
        // The part of it that can be seen: the shop button is centred on the corner of the screen.
        const Box& screen = engine.display.screen().visible;
        const Box bounds = target->contentBounds();
        // Clipping comes before taking the centre. On a screen from 0 to 960, a target from 900 to
        // 1020 has its centre on the edge at 960; the clipped part, 900 to 960, gives 930.
        const engine::Vec2 point = Box{std::max(bounds.xMin, screen.xMin), std::max(bounds.yMin, screen.yMin),
                                       std::min(bounds.xMax, screen.xMax), std::min(bounds.yMax, screen.yMax)}
                                       .center();
        tutorial.target = State::Point{point.x, point.y};
    }
}

}  // namespace

State observe(engine::Engine& engine, taffyton::Game& game) {
    State state;
    // Read once, so that level and experience belong to the same reading.
    const taffyton::ExperienceAmounts amounts = game.experience.getAmounts();
    state.level = amounts.currentLevel;
    state.experience = amounts.amountExp;
    observeEngine(engine, state);
    const auto& balances = game.library.credits.balances();
    state.credits.insert(balances.begin(), balances.end());
    state.screens = qz::startedScreenPaths(game.library.ui);
    for (const auto& button : qz::findButtons(game.library.ui)) {
        state.buttons.push_back({button.label, button.point.x, button.point.y});
    }
    observeBuildings(engine, game, state);
    observeTutorial(engine, game, state);
    return state;
}

}  // namespace playtest
