#include "qzkivolibrary/ui/screens/Screen.hpp"

#include <utility>

#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {

Screen::Screen(QZContentStack& contentStack, GameObjectNotifications notifications)
    : Group(contentStack.display()),
      GameObject(contentStack.ui(), std::move(notifications)),
      ui_(contentStack.ui()) {}

void Screen::popOrStop() {
    if (const auto stack = currentContentStack_.lock()) stack->popOrStopContent(*this);
}

}  // namespace qz
