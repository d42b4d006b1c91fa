#include "engine/native/ActivityIndicator.hpp"

#include <array>
#include <utility>

#include "engine/display/Display.hpp"
#include "engine/input/Input.hpp"
#include "engine/native/NativeLook.hpp"

namespace engine {
namespace {

constexpr double kDegreesPerMs = 0.3;

/// A ring of sweets that grow towards its head.
void addSweets(Group& ring) {
    constexpr std::array kFlavours{look::kPurple, look::kBlue, look::kGreen, look::kYellow, look::kRaspberry};
    constexpr int kCount = 8;
    for (int i = 0; i < kCount; ++i) {
        const double radius = 2.5 + 0.5 * i;
        const Vec2 center = Transform::of({}, {1, 1}, i * (30.0 + 1.8 * i)).apply({20, 0});
        look::addRounded(ring, Box::around(center, {2 * radius + 2, 2 * radius + 2}), radius + 1,
                         look::kPlum);
        look::addRounded(ring, Box::around(center, {2 * radius, 2 * radius}), radius,
                         kFlavours[static_cast<std::size_t>(i + 2) % kFlavours.size()].base);
    }
}

}  // namespace

void ActivityIndicator::setVisible(bool visible) {
    if (visible && !view_) show();
    if (!visible && view_) hide();
}

void ActivityIndicator::show() {
    view_ = display_.overlay().add<Group>();
    view_->toBack();
    look::addVeil(*view_);
    const Vec2 center = display_.screen().center();
    look::addSlab(*view_, Box::around(center + Vec2{0, 1.5}, {76, 79}), 20, look::kVanilla);
    const auto ring = view_->add<Group>();
    ring->setPosition(center);
    addSweets(*ring);

    spinning_ = display_.onAnimate.listen(
        [&ring = *ring](double elapsedMs) { ring.setRotation(ring.rotation() + elapsedMs * kDegreesPerMs); });
    keys_ = input_.onKeyFirst.listen([](const KeyEvent&) { return true; });
}

void ActivityIndicator::hide() {
    spinning_.reset();
    keys_.reset();
    std::exchange(view_, nullptr)->removeSelf();
}

}  // namespace engine
