#include "engine/native/AlertView.hpp"

#include <array>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/display/Image.hpp"
#include "engine/input/Input.hpp"
#include "engine/native/NativeLook.hpp"
#include "engine/render/Textures.hpp"

namespace engine {
namespace {

constexpr double kWidth = 300;
constexpr double kTallest = 296;
constexpr double kMargin = 14;
constexpr double kRadius = 16;
constexpr double kIcingHeight = 44;
constexpr double kDripRoom = 18;
constexpr double kButtonHeight = 34;
constexpr double kButtonGap = 10;
constexpr double kButtonWidth = (kWidth - 2 * kMargin - kButtonGap) / 2;
constexpr double kPressedScale = 0.93;

/// The baked glaze poured over the top of the card, whose top edge is at y = 0; the title sits in its band.
/// Without the picture, a plain band of the same colour.
void addGlaze(Group& card) {
    constexpr double kBandMiddle = 20;  // below the card's top, in the picture as in the band
    if (const TexturePtr glaze = card.display().textures().load("Alerts/Header.png")) {
        card.add<Image>(glaze)->setY(kBandMiddle);
        return;
    }
    look::addRounded(card, {-kWidth / 2 - 4, -3, kWidth / 2 + 4, 2 * kBandMiddle + 3}, kRadius,
                     look::kRaspberry.base);
}

}  // namespace

AlertView::AlertView(Display& display, Input& input, const Alert& alert,
                     std::function<void(std::size_t)> onPress)
    : Group(display), input_(input), onPress_(std::move(onPress)) {
    const NodePtr veil = look::addVeil(*this);
    const auto card = add<Group>();
    const auto backing = card->add<Group>();
    addGlaze(*card);
    look::addWriting(*card, {alert.title, 20, kWhite, {kWidth - 2 * kMargin, kIcingHeight - 8}})
        ->setY(kIcingHeight / 2 - 2);

    const std::size_t count = alert.buttons.size();
    const double buttonsHeight = (count > 2 ? 2 : 1) * (kButtonHeight + kButtonGap) - kButtonGap;
    const double messageTop = kIcingHeight + kDripRoom;
    const Size room{kWidth - 2 * kMargin - 8, kTallest - messageTop - buttonsHeight - 2 * kMargin};
    const NodePtr message = look::addWriting(*card, {.text = alert.message, .room = room});
    message->setY(messageTop + message->height() / 2);

    const double buttonsTop = messageTop + message->height() + kMargin;
    for (std::size_t i = 0; i < count; ++i) {
        const bool alone = i % 2 == 0 && i + 1 == count;
        const double side = i % 2 == 0 ? -1 : 1;
        const Vec2 center{alone ? 0 : side * (kButtonWidth + kButtonGap) / 2,
                          buttonsTop + kButtonHeight / 2 + (i < 2 ? 0 : kButtonHeight + kButtonGap)};
        addButton(*card, alert.buttons[i], center);
    }

    const double height = buttonsTop + buttonsHeight + kMargin + 3;
    look::addSlab(*backing, {-kWidth / 2, 0, kWidth / 2, height}, kRadius, look::kVanilla);
    const auto place = [&display, &veil = *veil, &card = *card, height] {
        look::coverScreen(veil);
        card.setPosition(display.screen().center() - Vec2{0, height / 2});
    };
    place();
    followScreen_ = display.onResize.listen(place);
}

void AlertView::addButton(Group& card, const std::string& label, Vec2 center) {
    constexpr std::array kFlavours{look::kYellow, look::kGreen, look::kBlue, look::kPurple};
    const std::size_t index = buttons_.size();
    const look::Flavour& flavour = kFlavours.at(index);
    const auto button = buttons_.emplace_back(card.add<Group>());
    const Box box = Box::around({}, {kButtonWidth, kButtonHeight});
    button->setPosition(center);
    look::addSlab(*button, box, kButtonHeight / 2 - 2, flavour);
    look::addRounded(*button, {box.xMin + 11, box.yMin + 2.5, box.xMax - 11, box.yMin + 6.5}, 2,
                     flavour.light);
    look::addWriting(*button, {.text = label, .fontSize = 16, .room = {kButtonWidth - 16, kButtonHeight - 6}})
        ->setY(-1);
    const auto touched = [this, index](const TouchEvent& event) {
        touchButton(index, event);
        return true;
    };
    button->onTouch.listen(touched).detach();
}

void AlertView::touchButton(std::size_t index, const TouchEvent& event) {
    Group& button = *buttons_[index];
    if (event.phase == TouchPhase::Began) input_.setFocus(button, event.id);
    if (input_.focusOf(event.id).get() != &button) return;

    button.setScale(1);
    const bool inside = button.contentBounds().contains(event.point);
    if (inside && !event.isOver()) button.setScale(kPressedScale);
    if (inside && event.phase == TouchPhase::Ended) onPress_(index);
}

}  // namespace engine
