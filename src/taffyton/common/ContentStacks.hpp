#pragma once

#include <memory>

#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace taffyton {

/// The five started stacks that everything is shown on, from the bottom of the stage to the top.
class ContentStacks {
public:
    explicit ContentStacks(const qz::UiContext& ui);

    /// Puts the credits display directly above `stack`: over the shop while that is open, else over the park.
    void moveUiAbove(const qz::QZContentStack& stack);

    const std::shared_ptr<qz::QZContentStack> main;  ///< the park
    const std::shared_ptr<qz::QZContentStack> ui;    ///< the credits display
    const std::shared_ptr<qz::QZContentStack> popups;
    const std::shared_ptr<qz::QZContentStack> shop;
    const std::shared_ptr<qz::QZContentStack> shopPopups;
};

}  // namespace taffyton
