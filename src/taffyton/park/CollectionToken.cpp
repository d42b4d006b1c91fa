/*
 * Runs a reward icon from its hop to the moment it offers itself on the bus. The constructor
 * leaves it tiny and transparent at its starting point, and `onStart` animates it, plays its sound
 * and starts the timer. A tap after landing or the end of that timer leads to `send`, and the
 * timer's existence doubles as the mark that it has not been sent yet.
 */
#include "taffyton/park/CollectionToken.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Sprite.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/time/QZEasing.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/sheets/SheetInfo.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Signals.hpp"

namespace taffyton {
namespace {

// Counted from `onStart`, so the hop takes its share of it.
constexpr double kTimeOnTheMap = 3300;

engine::NodePtr newIcon(const qz::UiContext& ui, std::string_view credit) {
    const qz::LoadedSheet sheet = ui.sheets.newImageSheet(parkStyles().buildingHudSheet);
    if (credit != kCreditSoftCurrency) {
        // A credit that is neither soft currency nor experience gets the gem.
        return ui.sheets.imageFromImageSheet(sheet, credit == kExperience ? "icon_exp" : "icon_gem");
    }
    auto coin = ui.sheets.newSprite(
        sheet, {{.frames = qz::frameIndexesFromImageSheetByName(
                     *sheet.sheetInfo,
                     {"icon_coin", "icon_coin2", "icon_coin3", "icon_coin4", "icon_coin5", "icon_coin6"}),
                 .time = 600}});
    coin->play();
    return coin;
}

}  // namespace

CollectionToken::CollectionToken(const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds,
                                 Amount reward, engine::Vec2 from, engine::Vec2 landing)
    : Group(ui.engine.display),
      GameObject(ui),
      audio_(audio),
      sounds_(sounds),
      reward_(reward),
      landing_(landing) {
    // The unseen square takes the touches, so the area to tap is 50 by 50 whichever icon is shown.
    const auto square = add<engine::Rect>(engine::Size{50, 50});
    square->setVisible(false);
    square->setHitTestable(true);
    square->onTouch
        .listen([this](const engine::TouchEvent& event) {
            // Taps during the hop do nothing, nor do taps after sending, when the timer is gone.
            if (event.phase == engine::TouchPhase::Began && landed_ && isOnTheMap()) send();
            return true;
        })
        .detach();
    insert(newIcon(ui, credit()));
    Group::setPosition(from);
    setScale(0.001);
    setAlpha(0);
}

void CollectionToken::onStart() {
    transitionTo(*this, {.alpha = 1}, {.time = 30});
    transitionTo(*this, {.xScale = 1, .yScale = 1}, {.time = 400, .transition = engine::easing::outBack});
    transitionTo(*this, {.x = landing_.x}, {.time = 300});
    // x and y move separately because only y has this curve: its middle value of -2 first pulls
    // the token away from the landing height, which makes the hop.
    transitionTo(*this, {.y = landing_.y},
                 {.time = 300, .transition = qz::QZEasing::bezier1D({0, -2, 1}), .onComplete = [this] {
                      landed_ = true;
                  }});
    audio_.playSound(sounds_.tokenSpawn.of(credit()));
    startTimer(kSendTimer, kTimeOnTheMap, [this] { send(); });
}

void CollectionToken::onStop() {
    // It sits in two trees, as a game object and as a display object, and has to leave both.
    if (gameObject_parent()) gameObject_removeSelf();
    removeSelf();
}

void CollectionToken::send() {
    // Stopping the timer first makes `isOnTheMap` false before listeners run, so neither a tap nor
    // the timer can send it again.
    stopTimer(kSendTimer);
    core().bus.notify(kSendToken, *this);
}

}  // namespace taffyton
