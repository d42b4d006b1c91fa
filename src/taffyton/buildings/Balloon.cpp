/*
 * Shows, hides and removes the tappable signs that float above things in the park. A balloon is
 * built invisible and inactive, becomes usable when its game object starts, and from then on is
 * opened by show() and closed by hide() or, for good, by finish(). The flag active_ guards these
 * three, so calls before the start or after the end have no effect. The two kinds add only what a
 * tap does and when the balloon shows itself.
 */
#include "taffyton/buildings/Balloon.hpp"

#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Pickable.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/park/Signals.hpp"

namespace taffyton {
namespace {

// Flat to the eye without being zero. A balloon opens from 0.001 and closes to -0.001.
constexpr double kFlat = 0.001;
constexpr int kLongestHideDelay = 300;

}  // namespace

Balloon::Balloon(PickablePage& page, const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds,
                 std::string_view iconName, std::function<void(Pickable&)> tapped)
    : Group(page.display()),
      GameObject(page.core()),
      iconName_(iconName),
      buttonGroup_(add<engine::Group>()) {
    // Captures `ui` by reference and the icon's name as a view, so both must live as long as the
    // button can build its contents.
    const auto contents = [&ui, iconName] {
        const qz::SheetPaths& sheet = parkStyles().buildingHudSheet;
        auto group = buttonContents(ui, {"balloonbase", sheet});
        group->insert(ui.style.newImage({std::string(iconName), sheet}))->setY(-2);
        return group;
    };
    // Holds the builder weakly: the button doesn't keep it alive, and a tap that comes after it
    // has gone still makes the sound but does nothing more.
    const auto tap = [&audio, &sounds, owner = engine::weakFrom(page.builder()), tapped = std::move(tapped)] {
        audio.playSound(sounds.menu.buttonGeneric);
        if (const auto builder = owner.lock()) tapped(*builder);
    };
    button_ = buttonGroup_->insert(qz::ButtonBasic::create(
        ui, {.contents = contents,
             .onRelease = tap,
             .onEvent = page.builder().scrollPages()->controller().newTouchListenerForButtons()}));
    button_->setY(-25);
    button_->qzbutton.setActive(false);
    buttonGroup_->setAlpha(0);
    buttonGroup_->setYScale(kFlat);
}

// Joins two trees, the display and the game objects; finish() has to leave both again.
void Balloon::attachTo(PickablePage& page, double height) {
    setY(-height);
    page.builder().uiGroup()->insert(*this);
    page.gameObject_insert(*this);
}

// A subclass must call this before show(), which otherwise returns without doing anything.
void Balloon::onStart() {
    active_ = true;
}

void Balloon::onStop() {
    active_ = false;
    deactivate();
}

// Also calls off a delayed hide that is still waiting, which would otherwise close the balloon
// again. The tween names are those of shrink(), one for each property; keep them the same in both.
void Balloon::show() {
    if (!active_) return;
    button_->qzbutton.setActive(true);
    stopTimer("hide");
    transitionTo(*buttonGroup_, {.alpha = 1}, {.time = 30}, "balloonAlpha");
    transitionTo(*buttonGroup_, {.yScale = 1}, {.time = 300, .transition = engine::easing::outBack},
                 "balloonScale");
}

// Taps stop at once, even if the shrinking waits. A second delayed hide replaces the timer of the
// first, since deactivate() stops it.
void Balloon::hide(bool delayed) {
    if (!active_) return;
    deactivate();
    if (!delayed) return shrink({});
    startTimer("hide", core().engine.random.integer(0, kLongestHideDelay), [this] { shrink({}); });
}

void Balloon::finish() {
    // Clearing the flag first makes a second finish() harmless and keeps a later show() from
    // reopening a balloon that is on its way out.
    if (!std::exchange(active_, false)) return;
    deactivate();
    shrink([this] {
        gameObject_removeSelf();
        gameObject_stop();
        removeSelf();
    });
}

void Balloon::deactivate() {
    button_->qzbutton.setActive(false);
    stopTimer("hide");
}

void Balloon::shrink(std::function<void()> onComplete) {
    transitionTo(*buttonGroup_, {.yScale = -kFlat}, {.time = 200, .transition = engine::easing::inBack},
                 "balloonScale");
    // The fade ends at 170 + 30 = 200, together with the squeeze above, so `onComplete` finds the
    // balloon fully closed.
    transitionTo(*buttonGroup_, {.alpha = 0}, {.time = 30, .delay = 170, .onComplete = std::move(onComplete)},
                 "balloonAlpha");
}

BuildingBalloon::BuildingBalloon(PickablePage& page, const qz::UiContext& ui, qz::QZAudio& audio,
                                 const Sounds& sounds, std::string_view iconName)
    : Balloon(page, ui, audio, sounds, iconName, [](Pickable& owner) { owner.selectDeselect(); }) {}

void BuildingBalloon::onStart() {
    Balloon::onStart();
    listenUntilStop(kBuildingSelected, [this] { hide(true); });
    listenUntilStop(kFindSelected, [this] { hide(true); });
    listenUntilStop(kBuildingDeselected, [this] { show(); });
    listenUntilStop(kFindCleared, [this] { show(); });

    // The signal is used as a question. No answer counts as nothing selected, and of several
    // answers only the first is read. If something is selected, the balloon stays closed until a
    // signal above opens it.
    const auto selected = core().bus.notify(kIsSomethingSelected);
    if (selected.empty() || !selected.front()) show();
}

GameEventBalloon::GameEventBalloon(PickablePage& page, const qz::UiContext& ui, qz::QZAudio& audio,
                                   const Sounds& sounds, std::string_view iconName)
    : Balloon(page, ui, audio, sounds, iconName,
              [](Pickable& owner) { owner.core().bus.notify(kFindProcess, owner); }) {}

// Listens to nothing, so it stays open until its owner hides or finishes it or it is stopped.
void GameEventBalloon::onStart() {
    Balloon::onStart();
    show();
}

}  // namespace taffyton
