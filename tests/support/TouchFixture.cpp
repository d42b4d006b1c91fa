/*
 * Feeds touches and keys straight into the engine's input, and builds the larger gestures from
 * press, moveTo and lift. Only drag advances frames; after the others, stepping is left to the
 * test.
 */
#include "support/TouchFixture.hpp"

namespace qz::test {

using engine::TouchPhase;
using engine::Vec2;

void TouchFixture::press(Vec2 point, engine::TouchId id) {
    engine().input.touch(id, TouchPhase::Began, point);
}

void TouchFixture::moveTo(Vec2 point, engine::TouchId id) {
    engine().input.touch(id, TouchPhase::Moved, point);
}

void TouchFixture::lift(Vec2 point, engine::TouchId id) {
    engine().input.touch(id, TouchPhase::Ended, point);
}

void TouchFixture::tap(Vec2 point) {
    press(point);
    lift(point);
}

void TouchFixture::drag(Vec2 from, Vec2 to) {
    constexpr int kMoves = 10;
    press(from);
    for (int move = 1; move <= kMoves; ++move) {
        // From x = 0 to x = 100 the moves land on 10, 20 and so on up to 100, so the finger is
        // already at `to` when it lifts.
        moveTo(from + (to - from) * move / kMoves);
        step();
    }
    lift(to);
}

bool TouchFixture::pressKey(std::string_view name) {
    engine().input.key({std::string(name), engine::KeyPhase::Down});
    return engine().input.key({std::string(name), engine::KeyPhase::Up});
}

void TouchFixture::addBackdrop() {
    const auto backdrop = display().create<engine::Rect>(core().screen.bounds());
    backdrop->toBack();
    backdrop->onTouch
        .listen([this](const engine::TouchEvent& event) {
            // Only the beginning is logged, so a tap leaves one entry, while every phase is
            // answered with true.
            if (event.phase == TouchPhase::Began) log.emplace_back("backdrop");
            return true;
        })
        .detach();
}

std::shared_ptr<engine::Rect> TouchFixture::newRect(double width, double height) {
    return std::make_shared<engine::Rect>(display(), engine::Size{width, height});
}

}  // namespace qz::test
