/*
 * Shows a masked window onto a content group and moves that group by finger. A touch that begins
 * inside records where it grabbed the content, each move places the content and measures
 * velocity_, and a release hands that velocity to fling, which runs on frame events until it dies
 * down. Each of these placements passes through bounded, which works out the content's reach
 * afresh.
 */
#include "qzkivolibrary/ui/paging/WidgetScrollView.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Touch.hpp"
#include "engine/render/Texture.hpp"

namespace qz {
namespace {

constexpr double kStoppedSpeed = 0.01;  // units a millisecond

/// White where the window is, with a black rim that the mask carries on beyond its edge.
engine::TexturePtr windowMask(double width, double height) {
    // Rounded up, at least 1, plus a pixel of rim on each side: a width of 100.5 gives 103.
    const engine::PixelSize size{std::max(static_cast<int>(std::ceil(width)), 1) + 2,
                                 std::max(static_cast<int>(std::ceil(height)), 1) + 2};
    return std::make_shared<engine::Texture>(size, 1, [size] {
        engine::Bitmap picture(size, {0, 0, 0, 255});
        for (int y = 1; y + 1 < size.height; ++y) {
            for (int x = 1; x + 1 < size.width; ++x) picture.at(x, y) = {255, 255, 255, 255};
        }
        return picture;
    });
}

}  // namespace

WidgetScrollView::WidgetScrollView(engine::Engine& engine, ScrollViewOptions options)
    : Group(engine.display), engine_(engine), options_(std::move(options)) {
    setPosition({options_.left, options_.top});
    const engine::Box window{0, 0, options_.width, options_.height};
    auto backdrop = std::make_shared<engine::Rect>(engine.display, window);
    backdrop->setFillColor(options_.bgColor);
    // A hidden background still catches the touches that fall between the content's pieces.
    backdrop->setVisible(!options_.hideBackground);
    backdrop->setHitTestable(true);
    // Named in full because this class's own insert goes into content_, which is still null here.
    Group::insert(backdrop);
    content_ = Group::insert(std::make_shared<engine::Group>(engine.display));

    engine::Mask mask{.position = {options_.width / 2, options_.height / 2}};
    if (options_.maskFile) {
        mask.texture = engine.display.textures().load(*options_.maskFile);
        if (!mask.texture) {
            throw std::invalid_argument(
                fmt::format("ScrollView : cant find the mask {}", *options_.maskFile));
        }
    } else {
        mask.texture = windowMask(options_.width, options_.height);
    }
    setMask(std::move(mask));
    touches_ = onTouch.listen([this](const engine::TouchEvent& event) { return handleTouch(event); });
}

void WidgetScrollView::scrollToPosition(engine::Vec2 position) {
    fling_ = {};
    content_->setPosition(bounded(position));
}

engine::Size WidgetScrollView::scrollSize() const {
    const engine::Box held = content_->contentBounds();
    // Measured from the content's own origin, so the result does not change as it scrolls; what
    // lies left of the origin does not count.
    const double width =
        options_.scrollWidth.value_or(std::max(held.xMax - content_->localToContent().x, 0.0));
    const double height =
        options_.scrollHeight.value_or(std::max(held.yMax - content_->localToContent().y, 0.0));
    return {width, height};
}

engine::Vec2 WidgetScrollView::bounded(engine::Vec2 position) const {
    const engine::Size reach = scrollSize();
    // A window of 300 over 1000 units lets x run from -700 to 0. Content smaller than the window
    // gets a limit of 0 and stays put, which also keeps the lower bound of std::clamp from passing
    // its upper.
    const double leftmost = std::min(options_.width - reach.width, 0.0);
    const double topmost = std::min(options_.height - reach.height, 0.0);
    return {options_.horizontalScrollDisabled ? 0 : std::clamp(position.x, leftmost, 0.0),
            options_.verticalScrollDisabled ? 0 : std::clamp(position.y, topmost, 0.0)};
}

bool WidgetScrollView::handleTouch(const engine::TouchEvent& event) {
    using engine::TouchPhase;
    const engine::Vec2 point = contentToLocal(event.point);
    if (event.phase == TouchPhase::Began) {
        // Content that hangs beyond the window is hidden there, and takes no touches there either.
        if (point.x < 0 || point.y < 0 || point.x > options_.width || point.y > options_.height) return false;
        fling_ = {};
        velocity_ = {};
        finger_ = event.id;
        // Keeps the same point under the finger: grabbed at 120 with the content at -30 this is
        // 150, so a finger at 100 puts the content at -50.
        grabbed_ = point - content_->position();
        lastMoveTime_ = event.time;
        engine_.input.setFocus(*this, event.id);
    } else if (finger_ != event.id) {
        return false;
    } else if (event.phase == TouchPhase::Moved) {
        const engine::Vec2 before = content_->position();
        content_->setPosition(bounded(point - grabbed_));
        // At least 1 ms, since two events with the same time would divide by zero. The movement is
        // taken after bounding, so a drag against an edge builds up no speed.
        const double elapsed = std::max(event.time - lastMoveTime_, 1.0);
        velocity_ = (content_->position() - before) * (1 / elapsed);
        lastMoveTime_ = event.time;
    } else {
        finger_.reset();
        engine_.input.clearFocus(event.id);
        // A finger that rested before it let go throws nothing.
        if (event.time - lastMoveTime_ > 100) velocity_ = {};
        if (std::hypot(velocity_.x, velocity_.y) > kStoppedSpeed) fling();
    }
    return true;
}

void WidgetScrollView::fling() {
    fling_ = engine_.onEnterFrame.listen([this, last = engine_.clock.frameTime()](double time) mutable {
        const double elapsed = time - last;
        last = time;
        const engine::Vec2 before = content_->position();
        content_->setPosition(bounded(before + velocity_ * elapsed));
        // The friction option is what remains after one kFrameMs, so at 0.972 a frame twice as
        // long keeps 0.972 squared, about 0.945.
        const double keep = std::pow(options_.friction, elapsed / engine::Clock::kFrameMs);
        velocity_ = velocity_ * keep;
        // An axis that did not move, as at an edge, loses its speed, which would otherwise keep
        // the fling alive.
        if (content_->position().x == before.x) velocity_.x = 0;
        if (content_->position().y == before.y) velocity_.y = 0;
        // This drops the listener's own handle, so it stays the last statement.
        if (std::hypot(velocity_.x, velocity_.y) <= kStoppedSpeed) fling_ = {};
    });
}

}  // namespace qz
