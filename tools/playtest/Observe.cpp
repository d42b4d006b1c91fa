#include "playtest/Observe.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/screens/Inspection.hpp"
#include "taffyton/Game.hpp"

namespace playtest {
namespace {

using engine::Box;
using engine::Node;

void collectTexts(const Node& node, std::vector<State::Text>& texts) {
    if (!node.isVisible() || node.alpha() <= 0) return;
    if (const auto* content = node.asText()) {
        const Box bounds = node.contentBounds();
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

}  // namespace

State observe(engine::Engine& engine, taffyton::Game& game) {
    State state;
    observeEngine(engine, state);
    const auto& balances = game.library.credits.balances();
    state.credits.insert(balances.begin(), balances.end());
    state.screens = qz::startedScreenPaths(game.library.ui);
    for (const auto& button : qz::findButtons(game.library.ui)) {
        state.buttons.push_back({button.label, button.point.x, button.point.y});
    }
    return state;
}

}  // namespace playtest
