#pragma once

#include <memory>

#include "taffyton/common/TutorialHooks.hpp"

namespace taffyton {

struct GameContext;
class TutorialOverlay;

/// The first-run tutorial. Its progress is kept in "currenttutorial.json", so that a new start goes on at the
/// last save point, and a finished tutorial never plays again.
class Tutorial final : public TutorialHooks {
public:
    explicit Tutorial(const GameContext& game);
    ~Tutorial() override;

    /// Only the first call does anything.
    void start() override;
    void interactedWith(const engine::Node& touchArea) override;
    void interactedWithBuilding(const engine::Object& building) override;
    [[nodiscard]] bool isFocusedTarget(const engine::Node& touchArea) const override;
    [[nodiscard]] bool allowsTapOn(const engine::Object& building) const override;

    /// Null before the start.
    [[nodiscard]] TutorialOverlay* overlay() const { return overlay_.get(); }

private:
    const GameContext& game_;
    std::shared_ptr<TutorialOverlay> overlay_;
};

}  // namespace taffyton
