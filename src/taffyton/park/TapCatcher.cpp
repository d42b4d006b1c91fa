#include "taffyton/park/TapCatcher.hpp"

#include <array>
#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/park/Pictures.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

constexpr std::array kBurstColors{"blue", "green", "purple", "red", "yellow"};

}  // namespace

TapCatcher::TapCatcher(const GameContext& game, ScrollableGrid& grid, OnTap onTapped)
    : Rect(game.engine.display, engine::Size{3 * game.screen.screenWidth, 3 * game.screen.screenHeight}),
      GameObject(game),
      game_(game),
      grid_(grid),
      onTapped_(std::move(onTapped)) {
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
        game_.engine.input.setFocus(*this, event.id);
        const std::string color = game_.engine.random.pick(kBurstColors);
        addBurst(game_, grid_.content(), point, color + ".json", color + ".png");
    }
    if (event.isOver()) game_.engine.input.clearFocus(event.id);
    if (event.phase == engine::TouchPhase::Ended) onTapped_(point);
}

}  // namespace taffyton
