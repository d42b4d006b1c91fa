/*
 * Makes started content stacks and reuses a remembered one while it is still displayed.
 */
#include "qzkivolibrary/services/contents/OwnStack.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {

std::shared_ptr<QZContentStack> newStartedStack(const UiContext& ui) {
    auto stack = ui.engine.display.create<QZContentStack>(ui);
    stack->gameObject_start();
    return stack;
}

QZContentStack& ownStack(const UiContext& ui, std::weak_ptr<QZContentStack>& kept) {
    auto stack = kept.lock();
    // A removed stack may still be alive through another owner, so a successful lock is not
    // enough.
    if (!stack || stack->isRemoved()) kept = stack = newStartedStack(ui);
    return *stack;
}

}  // namespace qz
