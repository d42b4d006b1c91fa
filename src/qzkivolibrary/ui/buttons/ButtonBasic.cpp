/*
 * Builds a look around a single node and fills `buttonConfig_` with graphics that tint and scale
 * that node. The touch core reads this config and runs the graphics and hooks in answer to
 * touches.
 */
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"

#include <utility>

#include "qzkivolibrary/core/Assert.hpp"

namespace qz {

ButtonBaseBasic::ButtonBaseBasic(const UiContext& ui, Config config)
    : ButtonBase(ui), contents_(config.contents ? config.contents() : nullptr) {
    check(contents_, "ERROR : QZWidget.ButtonBaseBasic : new - the button has no contents");
    insert(contents_);

    // `params` is captured by value because `config` ends with the constructor, while the looks
    // run later.
    const auto lookOf = [this](const auto& params) {
        return [this, params] {
            contents_->setFillColor(params.color);
            contents_->setScale(params.scale);
        };
    };
    // The size is fixed here: contents 100 wide that shrink to 90 when pressed keep a touch width
    // of 100.
    buttonConfig_ = {
        .size = {config.width.value_or(contents_->contentWidth()),
                 config.height.value_or(contents_->contentHeight())},
        .graphics = {.pressed = lookOf(config.pressedParams), .released = lookOf(config.releasedParams)},
        .action = {.onPress = std::move(config.onPress),
                   .onReleaseInBounds = std::move(config.onRelease),
                   .onEvent =
                       [](QZButton& button, const engine::TouchEvent& event) {
                           // This is read from the core in use, so under a `SwitchingButton` it is
                           // that button's listener. The copy lets the hook replace itself while
                           // it runs.
                           const ButtonHook onEvent = button.config.onEvent;
                           onEvent(button, event);
                           return true;
                       }},
        .onEvent = std::move(config.onEvent)};
}

}  // namespace qz
