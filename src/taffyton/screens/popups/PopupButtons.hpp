#pragma once

#include <functional>
#include <memory>
#include <string>

#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/screens/popups/PopupsStylesheet.hpp"

namespace qz {
class QZStyle;
}  // namespace qz

namespace taffyton {

class ContentBase;

struct PopupButton {
    qz::ImageStyle image = popupStyles().button.green;
    std::string label{};  ///< none when empty
    qz::TextStyle labelStyle = popupStyles().text.button;
    double labelWidth = 0;  ///< that its lines are centred in
    qz::SoundPtr sound{};   ///< the generic one when null
    std::function<void()> action{};
};

/// A button of `popup`. It acts only while that is active and on top of its stack, so a finger that was
/// already down when the popup began to leave, or was covered, does nothing when it lifts.
[[nodiscard]] std::shared_ptr<qz::ButtonBasic> newPopupButton(const ContentBase& popup, PopupButton button);

/// The group that holds the image and the label.
[[nodiscard]] engine::Group& contentsOf(const qz::ButtonBasic& button);

/// Writes the price left of the button's middle, with a gem to the right of it.
void addGemPrice(qz::QZStyle& style, qz::ButtonBasic& button, std::string price, double y);

}  // namespace taffyton
