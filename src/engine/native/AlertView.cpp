#include "engine/native/AlertView.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/display/Image.hpp"
#include "engine/input/Input.hpp"
#include "engine/native/NativeLook.hpp"
#include "engine/render/Textures.hpp"

namespace engine {
namespace {

// The card is the popups' glazed candy box: a baked top, as many middle rows as the text needs and a bottom.
constexpr double kWidth = 312;
constexpr double kTallest = 296;
constexpr double kEnds = 60;  // the height of the top and of the bottom picture
constexpr double kRow = 20;   // the height of the middle picture, repeated between them
constexpr double kRim = 22;   // the candy cane's width inside the card's sides and bottom, with a little room
constexpr double kBandMiddle = 23;  // the glaze's middle, where the title sits, below the card's top
constexpr double kMessageTop =
    50;  // below the glaze in the middle of the card; its drips keep to the corners
constexpr double kMargin = 12;
constexpr double kRadius = 16;
constexpr double kButtonWidth = 128;
constexpr double kButtonHeight = 42;
constexpr double kButtonGap = 8;
constexpr double kPressedScale = 0.93;

/// The card from its baked pictures, whose top edge is at y = 0, or else a plain card with a plain band of
/// the glaze's colour.
void addCard(Group& card, double height) {
    Textures& textures = card.display().textures();
    const TexturePtr top = textures.load("Alerts/Top.png");
    const TexturePtr middle = textures.load("Alerts/Middle.png");
    const TexturePtr bottom = textures.load("Alerts/Bottom.png");
    if (top && middle && bottom) {
        for (double y = kEnds; y < height - kEnds; y += kRow) card.add<Image>(middle)->setY(y + kRow / 2);
        card.add<Image>(bottom)->setY(height - kEnds / 2);
        card.add<Image>(top)->setY(kEnds / 2);
        return;
    }
    look::addSlab(card, {-kWidth / 2 + 4, 4, kWidth / 2 - 4, height - 4}, kRadius, look::kVanilla);
    look::addRounded(card, {-kWidth / 2 + 2, 2, kWidth / 2 - 2, 2 * kBandMiddle}, kRadius,
                     look::kRaspberry.base);
}

}  // namespace

AlertView::AlertView(Display& display, Input& input, const Alert& alert,
                     std::function<void(std::size_t)> onPress)
    : Group(display), input_(input), onPress_(std::move(onPress)) {
    const NodePtr veil = look::addVeil(*this);
    const auto card = add<Group>();
    const auto backing = card->add<Group>();

    const std::size_t count = alert.buttons.size();
    const double buttonsHeight = (count > 2 ? 2 : 1) * (kButtonHeight + kButtonGap) - kButtonGap;
    const Size room{kWidth - 2 * kRim - 8, kTallest - kMessageTop - buttonsHeight - kMargin - kRim};
    const NodePtr message = look::addWriting(*card, {.text = alert.message, .room = room});

    // Whole middle rows, the room left over shared above and below the text and buttons.
    const double needed = kMessageTop + message->height() + kMargin + buttonsHeight + kRim;
    const double height = kEnds * 2 + std::max(0.0, std::ceil((needed - 2 * kEnds) / kRow)) * kRow;
    const double slack = (height - needed) / 2;
    message->setY(kMessageTop + slack + message->height() / 2);

    const double buttonsTop = kMessageTop + slack + message->height() + kMargin;
    for (std::size_t i = 0; i < count; ++i) {
        const bool alone = i % 2 == 0 && i + 1 == count;
        const double side = i % 2 == 0 ? -1 : 1;
        const Vec2 center{alone ? 0 : side * (kButtonWidth + kButtonGap) / 2,
                          buttonsTop + kButtonHeight / 2 + (i < 2 ? 0 : kButtonHeight + kButtonGap)};
        addButton(*card, alert.buttons[i], center, i == alert.primary);
    }

    addCard(*backing, height);
    look::addWriting(*card, {alert.title, 20, kWhite, {kWidth - 112, 30}, look::kPlum})
        ->setY(kBandMiddle - 1);
    const auto place = [&display, &veil = *veil, &card = *card, height] {
        look::coverScreen(veil);
        card.setPosition(display.screen().center() - Vec2{0, height / 2});
    };
    place();
    followScreen_ = display.onResize.listen(place);
}

void AlertView::addButton(Group& card, const std::string& label, Vec2 center, bool primary) {
    // The popups' long buttons: green for the one to choose, orange for the others; without their pictures,
    // plain slabs of those colours.
    const auto button = buttons_.emplace_back(card.add<Group>());
    const std::size_t index = buttons_.size() - 1;
    button->setPosition(center);
    if (const TexturePtr face =
            card.display().textures().load(primary ? "Alerts/Green.png" : "Alerts/Orange.png")) {
        button->add<Image>(face);
    } else {
        const Box box = Box::around({}, {kButtonWidth - 4, kButtonHeight - 6});
        look::addSlab(*button, box, box.height() / 2 - 2, primary ? look::kGreen : look::kYellow);
    }
    look::addWriting(*button, {.text = label,
                               .fontSize = 18,
                               .color = kWhite,
                               .room = {kButtonWidth - 20, kButtonHeight - 12},
                               .outline = look::kPlum})
        ->setY(-2);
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
