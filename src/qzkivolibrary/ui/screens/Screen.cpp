#include "qzkivolibrary/ui/screens/Screen.hpp"

#include <utility>

#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {

Screen::Screen(QZContentStack& contentStack, GameObjectNotifications notifications)
    : Group(contentStack.display()),
      GameObject(contentStack.ui(), std::move(notifications)),
      ui_(contentStack.ui()) {}

void Screen::popOrStop() {
    if (currentContentStack_ != nullptr) currentContentStack_->popOrStopContent(*this);
}

}  // namespace qz
