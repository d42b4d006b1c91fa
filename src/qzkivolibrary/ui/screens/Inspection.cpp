/*
 * Finds buttons and started screens by walking the display tree from the stage. For a button it
 * asks the engine's input what a tap would hit at up to nine trial points, so covering nodes
 * count, and it makes a label from the visible texts or images of the button's face. Nothing is
 * kept between calls, so an answer describes only the moment of the call.
 */
#include "qzkivolibrary/ui/screens/Inspection.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/touch/Tappable.hpp"

namespace qz {
namespace {

using engine::Node;

/// Back to front; `visit` answers whether to enter the node.
template <class Visit>
void walk(const Node& node, const Visit& visit) {
    // A node is visited before its children, and answering false skips everything beneath it.
    if (!visit(node) || node.asGroup() == nullptr) return;
    for (const auto& child : node.asGroup()->children()) walk(*child, visit);
}

bool tapReaches(const engine::Input& input, engine::Vec2 point, const Node& target) {
    // The search stops at the target or at whatever listens to touches, so nodes that do neither
    // cover nothing.
    const auto reached = input.firstHit(
        point, [&](const Node& node) { return &node == &target || node.onTouch.hasListeners(); });
    // The target stops the search even when it has no listeners, but then a tap on it would do
    // nothing.
    if (!reached || !reached->onTouch.hasListeners()) return false;
    if (reached.get() == &target) return true;
    const auto* relay = dynamic_cast<const TouchRelay*>(reached.get());
    return relay != nullptr && relay->relayTarget() == &target;
}

std::optional<engine::Vec2> findTapPoint(const UiContext& ui, const Node& target) {
    const engine::Box bounds = target.contentBounds();
    if (bounds.width() < 1 || bounds.height() < 1) return std::nullopt;  // not grown yet
    // The centre comes first, then the rest of the middle row, then the upper and lower rows. For
    // a box of 200 by 100 with its corner at 0, 0 the tries begin (100, 50), (30, 50), (170, 50),
    // (100, 15).
    for (const double down : {0.5, 0.15, 0.85}) {
        for (const double across : {0.5, 0.15, 0.85}) {
            const engine::Vec2 point = bounds.pointAt({across, down});
            if (ui.screen.bounds().contains(point) && tapReaches(ui.engine.input, point, target))
                return point;
        }
    }
    return std::nullopt;
}

// Joins the distinct visible texts in drawing order: "Play", its shadow "Play" and "x2" give "Play
// x2". Without texts, the first frame name that is not empty serves, and the label is empty if
// there is none.
std::string labelOf(const UiContext& ui, const Node& face) {
    std::vector<std::string> texts;
    std::string frameName;
    walk(face, [&](const Node& node) {
        // Leaves out the children of a hidden group too, whatever their own visibility.
        if (!node.isVisible()) return false;
        if (const auto* text = node.asText()) {
            // A shadow may be a text of its own.
            if (!text->text().empty() && std::ranges::count(texts, text->text()) == 0)
                texts.push_back(text->text());
            return false;
        }
        const auto* image = dynamic_cast<const engine::Image*>(&node);
        if (image != nullptr && frameName.empty()) frameName = ui.sheets.frameNameOf(*image);
        return true;
    });
    return texts.empty() ? frameName : fmt::format("{}", fmt::join(texts, " "));
}

}  // namespace

std::vector<ReachableButton> findButtons(const UiContext& ui) {
    std::vector<ReachableButton> buttons;
    walk(ui.engine.display.stage(), [&](const Node& node) {
        const auto* button = dynamic_cast<const Tappable*>(&node);
        if (button != nullptr && button->takesTaps()) {
            if (const auto point = findTapPoint(ui, node)) {
                buttons.push_back({labelOf(ui, button->face()), *point, node.contentBounds()});
            }
        }
        // Goes on into the button, as its children may be buttons themselves.
        return true;
    });
    return buttons;
}

std::vector<std::string> startedScreenPaths(const UiContext& ui) {
    std::vector<std::string> paths;
    walk(ui.engine.display.stage(), [&](const Node& node) {
        const auto* screen = dynamic_cast<const Screen*>(&node);
        // Being on the display is not enough, since a stopped screen can stay on its stack beneath
        // others.
        if (screen != nullptr && screen->gameObject_state() != LifeState::Dead)
            paths.push_back(screen->path());
        return true;
    });
    return paths;
}

}  // namespace qz
