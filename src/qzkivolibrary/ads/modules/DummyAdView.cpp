/*
 * Builds the pieces that debug ads share: a grey background that catches touches, a black text,
 * and a full-screen view with a close button. The constructor of the view only assembles it.
 * Starting puts it on the stage and listens for the back key; the button and the key both go
 * through gameObject_stop, and onStop takes the view off again.
 */
#include "qzkivolibrary/ads/modules/DummyAdView.hpp"

#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ui/buttons/ButtonOld.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {
namespace {

constexpr engine::Color kGrey{0.5, 0.5, 0.5};
constexpr double kCloseButtonSize = 44;

}  // namespace

void addDummyBackground(engine::Group& group, const engine::Box& box, std::function<void()> onTouchEnded) {
    const auto background = group.add<engine::Rect>(box);
    background->setFillColor(kGrey);
    const auto onTouch = [onTouchEnded = std::move(onTouchEnded)](const engine::TouchEvent& touch) {
        if (touch.phase == engine::TouchPhase::Ended && onTouchEnded) onTouchEnded();
        return true;
    };
    background->onTouch.listen(onTouch).detach();
}

std::shared_ptr<engine::Text> addDummyText(engine::Group& group, engine::TextOptions options,
                                           engine::Vec2 position) {
    auto text = group.add<engine::Text>(std::move(options));
    text->setFillColor(engine::kBlack);
    text->setPosition(position);
    return text;
}

DummyAdView::DummyAdView(const AdsContext& context)
    : engine::Group(context.engine.display), GameObject(context), context_(context) {
    const ScreenDimensions& screen = context.screen;
    // The lambda reaches the virtual at touch time, after construction, so the override of a
    // subclass is the one that runs.
    addDummyBackground(*this, screen.bounds(), [this] { onBackgroundTouched(); });

    const std::string image = context.configQZ.libAssetsFolder + "QZClose_button.png";
    const auto close = ButtonOld::create(context, {.style = {.defaultImage = image,
                                                             .overImage = image,
                                                             .width = kCloseButtonSize,
                                                             .height = kCloseButtonSize},
                                                   .onRelease = [this] { gameObject_stop(); }});
    // Half the size inward from both edges sets the button flush in the corner: its centre lies 22
    // from the right and 22 from the top.
    insert(close)->setPosition(
        {screen.screenRight - kCloseButtonSize / 2, screen.screenTop + kCloseButtonSize / 2});
}

void DummyAdView::onStart() {
    display().stage().insert(*this);
    // Held only until the stop, so a closed view no longer takes the back key.
    keepUntilStop(context_.backKey.insertBackKeyListener([this] { gameObject_stop(); }));
}

void DummyAdView::onStop() {
    removeSelf();
}

}  // namespace qz
