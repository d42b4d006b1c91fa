/*
 * Puts a gem counter on top of a popup and swaps it with the regular one through signals: hide on
 * start, show on stop.
 */
#include "taffyton/screens/counters/PopupCreditsHud.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/screens/counters/CreditButton.hpp"

namespace taffyton {

PopupCreditsHud::PopupCreditsHud(const qz::UiContext& ui, const qz::QZCredits& credits)
    : Group(ui.engine.display), GameObject(ui) {
    // The counter is inserted twice, once to be drawn and once as a game-object child, which ties
    // its start and stop to this HUD.
    gameObject_insert(*insert(newGemCounter(ui, credits)));
    // Sent to the back so that the locker lies behind the counter and does not cover it.
    insert(qz::QZTouchLocker::newLocalLocker(*this, 4))->toBack();
}

void PopupCreditsHud::onStart() {
    core().bus.notify(kHideHardCurrency);
    // Answers true to whoever asks on this signal, but only until the HUD stops.
    listenUntilStop(kPopupCreditsHudIsAlive, [] { return true; });
}

void PopupCreditsHud::onStop() {
    core().bus.notify(kShowHardCurrency);
}

}  // namespace taffyton
