#include "engine/native/AlertView.hpp"

#include <array>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/input/Input.hpp"
#include "engine/native/NativeLook.hpp"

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

/// Icing poured over the top of the card, whose top edge is at y = 0.
void addIcing(Group& card) {
    struct Drip {
        double x, width, length;
    };
    constexpr std::array<Drip, 8> kDrips{{{-147, 14, 20},
                                          {-112, 11, 8},
                                          {-78, 13, 13},
                                          {-24, 11, 7},
                                          {22, 13, 11},
                                          {72, 11, 7},
                                          {112, 13, 14},
                                          {148, 12, 10}}};

    // The whole silhouette in each tone in turn, so that the drips melt into the band.
    const auto pour = [&](const Color& color, double grow, double lift) {
        look::addRounded(
            card, {-kWidth / 2 - 4 - grow, -3 - grow, kWidth / 2 + 4 + grow, kIcingHeight + grow - lift},
            kRadius + grow, color);
        for (const Drip& drip : kDrips) {
            const double half = drip.width / 2 + grow;
            look::addRounded(
                card,
                {drip.x - half, kIcingHeight / 3, drip.x + half, kIcingHeight + drip.length + grow - lift},
                half, color);
        }
    };
    pour(look::kPlum, 1.5, 0);
    pour(look::kRaspberry.dark, 0, 0);
    pour(look::kRaspberry.base, 0, 2.5);
    look::addRounded(card, {-kWidth / 2 + 10, 1, -kWidth / 2 + 52, 5}, 2, look::kRaspberry.light);
    look::addRounded(card, {-kWidth / 2 + 56, 1, -kWidth / 2 + 63, 5}, 2, look::kRaspberry.light);
}

}  // namespace

AlertView::AlertView(Display& display, Input& input, const Alert& alert,
                     std::function<void(std::size_t)> onPress)
    : Group(display), input_(input), onPress_(std::move(onPress)) {
    const NodePtr veil = look::addVeil(*this);
    const auto card = add<Group>();
    const auto backing = card->add<Group>();
    addIcing(*card);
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
    const auto onTouch = [this, index](const TouchEvent& event) {
        touchButton(index, event);
        return true;
    };
    button->onTouch.listen(onTouch).detach();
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
