#pragma once

#include "taffyton/common/TutorialHooks.hpp"

namespace taffyton {

// TODO: run the script.
class Tutorial final : public TutorialHooks {
public:
    void start() override {}
    void interactedWith(const engine::Node& /*touchArea*/) override {}
    void interactedWithBuilding(const engine::Object& /*building*/) override {}
    [[nodiscard]] bool isFocusedTarget(const engine::Node& /*touchArea*/) const override { return false; }
    [[nodiscard]] bool allowsTapOn(const engine::Object& /*building*/) const override { return true; }
};

}  // namespace taffyton
