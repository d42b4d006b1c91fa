/*
 * Shows one modal pop-up, built by a module looked up by name, in a layer that also holds a
 * half-transparent rectangle the size of the screen. The rectangle's listeners return true for
 * touches and taps, which keeps both from what lies beneath. Opening goes through closing first,
 * and closing empties the members as it goes, so a second close finds nothing and only runs its
 * callback.
 */
#include "qzkivolibrary/widgets/QZPopUp.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

QZPopUp::QZPopUp(const UiContext& ui) : ui_(ui) {}

QZPopUp::~QZPopUp() {
    if (layer_ && !layer_->isRemoved()) layer_->removeSelf();
}

void QZPopUp::openPopUp(std::string_view name, const std::any& params) {
    closePopUp();
    const auto module = ui_.modules.require<PopUpModule>(name);
    const ScreenDimensions& screen = ui_.screen;
    layer_ = ui_.engine.display.create<engine::Group>();
    underlay_ = layer_->add<engine::Rect>(engine::Size{screen.screenWidth, screen.screenHeight});
    underlay_->setPosition({screen.centerX, screen.centerY});
    underlay_->setFillColor({1, 1, 1, 0.5});
    underlayTouches_ = underlay_->onTouch.listen([](const engine::TouchEvent&) { return true; });
    underlayTaps_ = underlay_->onTap.listen([](const engine::TapEvent&) { return true; });

    auto popUp = module ? (*module)(params) : nullptr;
    // An empty module and one that gives null end alike: the layer and veil already built come
    // down again, or the veil would go on blocking the screen.
    if (!popUp) {
        print("Module {} must return a table object", name);
        closePopUp();
        return;
    }
    popUp_ = layer_->insert(std::move(popUp));
}

void QZPopUp::closePopUp(const std::function<void()>& then) {
    if (const auto popUp = std::exchange(popUp_, {})) {
        // popUp_ is already null here, so a clean() that closes again does not reach this pop-up
        // twice.
        if (auto* cleaning = dynamic_cast<PopUpCleaning*>(popUp.get())) cleaning->clean();
        if (!popUp->isRemoved()) popUp->removeSelf();
    }
    if (const auto underlay = std::exchange(underlay_, {})) {
        underlayTouches_.reset();
        underlayTaps_.reset();
        if (!underlay->isRemoved()) underlay->removeSelf();
    }
    if (const auto layer = std::exchange(layer_, {})) {
        if (!layer->isRemoved()) layer->removeSelf();
    }
    if (then) then();
}

}  // namespace qz
