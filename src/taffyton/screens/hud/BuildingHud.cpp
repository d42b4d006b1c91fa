/*
 * Gives the building panels their common parts and their life cycle: `onStart` activates the panel
 * and slides it in, `deactivate` ends its use, and `finish` slides it out and then detaches it.
 * `active_` ties these together, as it is set on start, cleared by `deactivate`, and checked by
 * `finish` and the action button. The building is held weakly, so callbacks that run later must
 * look it up again.
 */
#include "taffyton/screens/hud/BuildingHud.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {
namespace {

// The entry and exit slides both run under this name, as both move the `y` of the same content.
constexpr std::string_view kSlideTween = "enter";

}  // namespace

BuildingHud::BuildingHud(const BuildingHudEnv& env, Building& building, Slide slide)
    : Group(env.rigs.engine.display),
      GameObject(env.rigs),
      env_(env),
      building_(engine::weakFrom(building)),
      slide_(std::move(slide)),
      content_(add<Group>()) {
    // Set at once, because the entry slide begins only after a delay.
    content_->setY(slide_.startY);
}

void BuildingHud::addHolder() {
    content_->insert(env_.rigs.style.newImage({"holder_buildinginfo", parkStyles().buildingHudSheet}));
}

void BuildingHud::addPaintButton(const Building& building) {
    if (!building.paintable()) return;
    const auto openWorkshop = [this] {
        env_.rigs.audio.playSound(env_.sounds.menu.buttonGeneric);
        // The building may have gone since the button was made; then the sound plays and no
        // workshop opens.
        if (const auto painted = this->building()) env_.navigator.showPaintWorkshop(*painted);
    };
    const auto button = content_->insert(qz::ButtonBasic::create(
        env_.rigs,
        {.contents = buttonBuilder(env_.rigs, parkStyles().button.paint), .onRelease = openWorkshop}));
    // Allows for the width, so that the edge half a width to the right stays at -95: a button 60
    // wide is put at -30 - 95 = -125.
    button->setX(-button->width() / 2 - 95);
    // The state is read once, as the button is made.
    setButtonEnabled(*button,
                     building.state() != BuildingState::Build && building.state() != BuildingState::Building);
}

std::shared_ptr<qz::ButtonBasic> BuildingHud::makeActionButton(qz::ButtonBasicConfig config,
                                                               std::function<void()> action) {
    // Replaces any `onRelease` that the caller has put into `config`; the caller's work belongs in
    // `action`.
    config.onRelease = [this, action = std::move(action)](qz::QZButton& button) {
        // A finger that was already down outlasts the button's being disabled.
        if (!active_) return;
        env_.rigs.audio.playSound(env_.sounds.menu.buttonGeneric);
        action();
        env_.tutorial.interactedWith(button.touchArea());
    };
    // Remembered so that `deactivate` can switch it off. One button is remembered, the last one
    // made.
    return actionButton_ = qz::ButtonBasic::create(env_.rigs, std::move(config));
}

void BuildingHud::onStart() {
    active_ = true;
    // The panel already counts as active while it slides in, and `onActivated` runs without
    // waiting for the slide. Where the slide asks for the lock, touches have to wait until
    // `entered` lifts it.
    if (slide_.locksTouchesOnEntry) qz::QZTouchLocker::lockLocalTouch(*content_, 1);
    const auto entered = [this] {
        qz::QZTouchLocker::unlockTouch(*content_);
        onEntered();
    };
    transitionTo(*content_, {.y = slide_.restY},
                 {.time = 400, .delay = 200, .transition = engine::easing::outBack, .onComplete = entered},
                 kSlideTween);
    onActivated();
}

void BuildingHud::deactivate() {
    // The exchange makes `onDeactivated` run once per activation, however often this is called.
    if (!std::exchange(active_, false)) return;
    if (actionButton_) actionButton_->qzbutton.setActive(false);
    onDeactivated();
}

void BuildingHud::finish() {
    // A second call during the exit slide ends here, since the first has cleared `active_`, so
    // `leave` is set up only once.
    if (!active_) return;
    deactivate();
    qz::QZTouchLocker::lockLocalTouch(*content_, 1);
    const auto leave = [this] {
        gameObject_removeSelf();
        gameObject_stop();
        // Comes last, as leaving the screen may release the last pointer to this panel, and
        // nothing may use it after that.
        removeSelf();
    };
    transitionTo(*content_, {.y = 60}, {.time = 250, .transition = slide_.exit, .onComplete = leave},
                 kSlideTween);
}

}  // namespace taffyton
