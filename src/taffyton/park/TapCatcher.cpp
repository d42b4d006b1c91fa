/*
 * Turns touches on the park into world points: one that begins sets off a burst there, and one
 * that ends goes to `onTapped_`. The listener is wrapped by the camera's controller, which takes
 * over drags.
 */
#include "taffyton/park/TapCatcher.hpp"

#include <array>
#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "taffyton/park/Pictures.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

constexpr std::array kBurstColors{"blue", "green", "purple", "red", "yellow"};

}  // namespace

TapCatcher::TapCatcher(const qz::CoreContext& core, qz::QZParticleLoader& particles, ScrollableGrid& grid,
                       OnTap onTapped)
    : Rect(core.engine.display, engine::Size{3 * core.screen.screenWidth, 3 * core.screen.screenHeight}),
      GameObject(core),
      particles_(particles),
      grid_(grid),
      onTapped_(std::move(onTapped)) {
    // Hit testing is turned on expressly, so that the node gets touches although it is not drawn.
    setVisible(false);
    setHitTestable(true);
}

void TapCatcher::onStart() {
    keepUntilStop(
        onTouch.listen(grid_.controller().newTouchListenerForObjects([this](const engine::TouchEvent& event) {
            handle(event);
            return true;
        })));
}

void TapCatcher::handle(const engine::TouchEvent& event) {
    const engine::Vec2 point = grid_.content().contentToLocal(event.point);
    if (event.phase == engine::TouchPhase::Began) {
        core().engine.input.setFocus(*this, event.id);
        // A `std::string`, so that the suffixes can be appended: red gives red.json and red.png,
        // and each colour needs both files.
        const std::string color = core().engine.random.pick(kBurstColors);
        addBurst(particles_, grid_.content(), point, color + ".json", color + ".png");
    }
    // Focus is let go however the touch ends, but only `Ended` counts as a tap.
    if (event.isOver()) core().engine.input.clearFocus(event.id);
    if (event.phase == engine::TouchPhase::Ended) onTapped_(point);
}

}  // namespace taffyton
