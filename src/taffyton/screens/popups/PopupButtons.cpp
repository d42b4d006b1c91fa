/*
 * Builds the buttons that popups and the options panel use: an image, an optional centred label
 * and a guarded press. newPopupButton wires the press and puts the label in through contentsOf,
 * which is also how addGemPrice and callers with a special label add to a finished button.
 */
#include "taffyton/screens/popups/PopupButtons.hpp"

#include <utility>

#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/bases/ContentBase.hpp"

namespace taffyton {

std::shared_ptr<qz::ButtonBasic> newPopupButton(const ContentBase& popup, PopupButton button) {
    const qz::SkeletalContext& context = popup.context();
    // The sound is settled when the button is made, but the checks run at the release. The popup
    // is held by reference, so the button must not be released after the popup is gone.
    const auto onRelease = [&popup, sound = button.sound ? button.sound : popup.sounds().menu.buttonGeneric,
                            action = std::move(button.action)] {
        if (!popup.isActive() || popup.currentContentStack()->peekContent().get() != &popup) return;
        popup.context().audio.playSound(sound);
        action();
    };
    auto made = qz::ButtonBasic::create(
        context, {.contents = buttonBuilder(context, button.image), .onRelease = onRelease});
    if (!button.label.empty()) {
        contentsOf(*made).insert(context.style.newText({.label = std::move(button.label),
                                                        .style = button.labelStyle,
                                                        .y = -2,
                                                        .width = button.labelWidth,
                                                        .align = qz::TextAlign::Center}));
    }
    return made;
}

engine::Group& contentsOf(const qz::ButtonBasic& button) {
    return *button.contents().asGroup();
}

void addGemPrice(qz::QZStyle& style, qz::ButtonBasic& button, std::string price, double y) {
    engine::Group& contents = contentsOf(button);
    // Price and gem meet at the middle: anchor 1 ends the text there and anchor 0 starts the gem 2
    // units to the right, so a longer price grows leftwards and never pushes the gem.
    contents.insert(
        style.newText({.label = std::move(price), .style = popupStyles().text.button, .y = y, .anchorX = 1}));
    const auto gem = contents.insert(style.newImage(popupImage("icon_gem")));
    gem->setAnchorX(0);
    gem->setPosition({2, y});
}

}  // namespace taffyton
