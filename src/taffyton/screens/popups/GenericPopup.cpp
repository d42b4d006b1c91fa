/*
 * Builds a simple popup from a set of parameters, leaving out whatever they do not give. The
 * helpers here prepare such sets: a message with title, picture and text, or a loading box with no
 * button. `buildBody` places the parts around the centre of the box, and the text is fitted last
 * because its room depends on the button.
 */
#include "taffyton/screens/popups/GenericPopup.hpp"

#include <utility>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {
namespace {

GenericPopup::Params message(std::string title, std::string_view picture, std::string description,
                             double textWidth) {
    const auto& styles = popupStyles().text;
    return {.title = qz::TextParams{.label = std::move(title), .style = styles.videoAdTitle},
            .image = popupImage(picture),
            .imageY = -25,
            .description = qz::TextParams{.label = std::move(description),
                                          .style = styles.videoAdDescription,
                                          .y = 20,
                                          .width = textWidth,
                                          .align = qz::TextAlign::Center,
                                          .anchorY = 0.25}};
}

GenericPopup::Params loadingMessage(const qz::UiContext& ui, AnimationCallbacks callbacks) {
    // The text stands in the place of the picture, as a builder that runs in `buildBody`. It holds
    // `ui` by reference, so `ui` must still exist then.
    const auto label = [&ui] {
        return ui.style.newText({.label = "Loading...", .style = popupStyles().text.rebootUniverseTitle});
    };
    return {
        .width = 180, .height = 120, .image = label, .noOkButton = true, .callbacks = std::move(callbacks)};
}

void shrinkToEndAbove(engine::Node& text, double y) {
    const double room = y - text.y();
    const double reach = text.height() * (1 - text.anchor().y);
    if (room > 0 && reach > room) text.setScale(room / reach);
}

}  // namespace

GenericPopup::GenericPopup(qz::QZContentStack& stack, const ScreenKit& kit, Params params)
    : PopupBase(stack, kit, {params.width, params.height}, params.callbacks), params_(std::move(params)) {}

void GenericPopup::buildBody(engine::Group& boxGroup) {
    qz::QZStyle& style = context().style;
    // In a box 180 high the title stands at -90 + 28 = -62.
    if (params_.title) boxGroup.insert(style.newText(*params_.title))->setY(-params_.height / 2 + 28);
    if (const auto image = style.newImage(params_.image)) boxGroup.insert(image)->setY(params_.imageY);
    const auto text = params_.description ? boxGroup.insert(style.newText(*params_.description)) : nullptr;
    // Without a button the text keeps its full size, however long it is.
    if (params_.noOkButton) return;

    const auto ok = newPopupButton(*this, {.label = "OK", .action = [this] { finish(params_.onClose); }});
    boxGroup.insert(ok)->setY(params_.height / 2 - 10);
    if (text) shrinkToEndAbove(*text, ok->y() - ok->height() / 2 - 3);
}

GenericPopup::Params thankYouMessage(std::string description, double textWidth) {
    return message("Thank You!", "icon_guyshappy", std::move(description), textWidth);
}

GenericPopup::Params sadMessage(std::string title, std::string description) {
    return message(std::move(title), "icon_guyssad", std::move(description), 230);
}

void showMessage(qz::QZContentStack& popups, const ScreenKit& kit, GenericPopup::Params message) {
    popups.pushContentAndStart<GenericPopup>(kit, std::move(message));
}

// Has no button to close it, so whoever opens it must see that it is finished.
LoadingPopup::LoadingPopup(qz::QZContentStack& stack, const ScreenKit& kit, Params params)
    : GenericPopup(stack, kit, loadingMessage(kit.rigs, std::move(params.callbacks))) {}

}  // namespace taffyton
