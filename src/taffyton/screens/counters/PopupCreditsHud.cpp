#include "taffyton/screens/counters/PopupCreditsHud.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/screens/counters/CreditButton.hpp"

namespace taffyton {

PopupCreditsHud::PopupCreditsHud(const GameContext& game) : Group(game.engine.display), GameObject(game) {
    gameObject_insert(*insert(newGemCounter(game)));
    insert(qz::QZTouchLocker::newLocalLocker(*this, 4))->toBack();
}

void PopupCreditsHud::onStart() {
    core().bus.notify(kHideHardCurrency);
    listenUntilStop(kPopupCreditsHudIsAlive, [] { return true; });
}

void PopupCreditsHud::onStop() {
    core().bus.notify(kShowHardCurrency);
}

}  // namespace taffyton
