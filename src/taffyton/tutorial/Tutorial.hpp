#pragma once

#include <functional>
#include <memory>

#include "taffyton/common/TutorialHooks.hpp"

namespace qz {
class TableStore;
}

namespace taffyton {

class TutorialOverlay;

/// The first-run tutorial. Its progress is kept in "currenttutorial.json", so that a new start goes on at the
/// last save point, and a finished tutorial never plays again.
class Tutorial final : public TutorialHooks {
public:
    /// Makes the overlay, in the display and not yet started, at the start.
    using NewOverlay = std::function<std::shared_ptr<TutorialOverlay>()>;

    /// `progressFiles` keeps "currenttutorial.json".
    Tutorial(qz::TableStore& progressFiles, NewOverlay newOverlay);
    ~Tutorial() override;

    /// Only the first call does anything.
    void start() override;
    void interactedWith(const engine::Node& touchArea) override;
    void interactedWithBuilding(const engine::Object& building) override;
    [[nodiscard]] bool isFocusedTarget(const engine::Node& touchArea) const override;
    [[nodiscard]] bool allowsTapOn(const engine::Object& building) const override;

    /// Null before the start, and for a tutorial that was finished before it.
    [[nodiscard]] TutorialOverlay* overlay() const { return overlay_.get(); }

private:
    qz::TableStore& progressFiles_;
    NewOverlay newOverlay_;
    std::shared_ptr<TutorialOverlay> overlay_;
    bool started_ = false;
};

}  // namespace taffyton
