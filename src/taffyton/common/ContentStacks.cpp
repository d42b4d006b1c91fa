/*
 * Creates and starts the stacks in the order they lie on the stage, and moves the credits display
 * between them.
 */
#include "taffyton/common/ContentStacks.hpp"

#include "engine/Engine.hpp"

namespace taffyton {
namespace {

std::shared_ptr<qz::QZContentStack> startStack(const qz::UiContext& ui) {
    auto stack = ui.engine.display.create<qz::QZContentStack>(ui);
    stack->gameObject_start();
    return stack;
}

}  // namespace

ContentStacks::ContentStacks(const qz::UiContext& context)
    : main(startStack(context)),
      ui(startStack(context)),
      popups(startStack(context)),
      shop(startStack(context)),
      shopPopups(startStack(context)) {}

void ContentStacks::moveUiAbove(const qz::QZContentStack& stack) {
    engine::Group& stage = ui->display().stage();
    // Going to the front first takes `ui` out from below `stack`, so the index found next does not
    // count it.
    ui->toFront();
    stage.insert(stage.indexOf(stack).value() + 1, *ui);
}

}  // namespace taffyton
