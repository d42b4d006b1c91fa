/*
 * Lets the player pick the world of the next park and carries the pick out. The balloon gets one
 * picture button per offered world, and a tap on one leads to choose(), which closes the dialog,
 * reboots, stops the event queues and then announces the animation. The close button and the back
 * key are overridden with empty versions, so neither offers a way round the choice.
 */
#include "taffyton/screens/events/RebootUniverseChoicePopup.hpp"

#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/progression/UniverseReboot.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {

RebootUniverseChoicePopup::RebootUniverseChoicePopup(qz::QZContentStack& stack, const ScreenKit& kit,
                                                     UniverseReboot reboot, EventManagers& events,
                                                     Params params)
    : ContentEventBase(stack, kit,
                       {.title = "New Plan!",
                        .mood = Mood::Happy,
                        .screenName = "Pop-up - New Plan (choose reboot type)"}),
      reboot_(reboot),
      events_(events),
      offer_(params.possibleIndexes) {}

void RebootUniverseChoicePopup::buildBalloon(engine::Group& balloon) {
    addSpeech(balloon, "Ok! Now let me see...\nWhat kind of attraction\nshould we build this time?");
    engine::Vec2 place{-kBalloonSize.width / 4, 26};
    for (const int world : offer_) {
        // Worlds count from 1 and the pictures from 0, so world 3 takes picture 2.
        const auto& picture = eventStyles().button.rebootUniverse.at(static_cast<std::size_t>(world - 1));
        balloon.insert(newPopupButton(*this, {.image = picture, .action = [this, world] { choose(world); }}))
            ->setPosition(place);
        // Mirrors the place for the next button: the first stands at minus a quarter of the
        // balloon's width, the second at plus a quarter.
        place.x = -place.x;
    }
}

engine::NodePtr RebootUniverseChoicePopup::newCloseButton() {
    return engine::makeNode<engine::Group>(display());
}

void RebootUniverseChoicePopup::onDialogStart() {
    keepUntilStop(context().backKey.insertBackKeyListener([] {}));
    context().bus.notify(kDeselectCurrent);
}

void RebootUniverseChoicePopup::choose(int world) {
    finish();  // first, so that both buttons are dead whatever follows
    reboot_.reboot(world);
    // ContentGame::replaceParkAfterReboot() starts the queues again.
    events_.stopQueues();
    context().bus.notify(kStartRebootUniverseAnimation);
}

}  // namespace taffyton
