#pragma once

#include <memory>

namespace qz {

class QZContentStack;
struct UiContext;

/// A started stack in front of everything that is on the display now.
[[nodiscard]] std::shared_ptr<QZContentStack> newStartedStack(const UiContext& ui);

/// The stack that `kept` names or, while there is no such one on the display, a new one that it then names.
[[nodiscard]] QZContentStack& ownStack(const UiContext& ui, std::weak_ptr<QZContentStack>& kept);

}  // namespace qz
