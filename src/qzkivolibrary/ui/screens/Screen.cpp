/*
 * Ties a screen to the context of its stack, and lets it leave that stack or be found from a node
 * inside it.
 */
#include "qzkivolibrary/ui/screens/Screen.hpp"

#include <utility>

#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {

Screen::Screen(QZContentStack& contentStack, GameObjectNotifications notifications)
    : Group(contentStack.display()),
      GameObject(contentStack.ui(), std::move(notifications)),
      ui_(contentStack.ui()) {}

void Screen::popOrStop() {
    // Does nothing once the screen has left its stack.
    if (const auto stack = currentContentStack_.lock()) stack->popOrStopContent(*this);
}

// The search starts at the node itself, so a screen answers itself, and with nested screens the
// innermost wins.
const Screen* screenHolding(const engine::Node& node) {
    for (const engine::Node* each = &node; each != nullptr; each = each->parent()) {
        if (const auto* screen = dynamic_cast<const Screen*>(each)) return screen;
    }
    return nullptr;
}

}  // namespace qz
