/*
 * Covers the screen with a repeating row or column of images and shifts it step by step. Each
 * entry of list_ names an image description, and live_ holds at the same index the node now shown
 * for it, if there is one. After initialize has filled the screen, moveBackground treats the
 * positions as a ring, filling empty slots beside visible neighbours and clearing those whose
 * image has left. sign_ picks the neighbour to attach to.
 */
#include "qzkivolibrary/kits/QZMovingBackground.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Random.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

// The sign of the scale is dropped, so a mirrored node keeps a positive size: width 200 at scale
// -0.5 gives 50.
double halfWidth(const engine::Node& node) {
    return node.width() * std::abs(node.xScale()) / 2;
}
double halfHeight(const engine::Node& node) {
    return node.height() * std::abs(node.yScale()) / 2;
}

}  // namespace

QZMovingBackground::QZMovingBackground(engine::Display& display, QZStyle& style, engine::Random& random,
                                       const ScreenDimensions& screen, MovingBackgroundParams params)
    : Group(display),
      style_(style),
      random_(random),
      screen_(screen),
      images_(std::move(params.images)),
      sense_(params.sense),
      velocity_(params.velocity) {
    check(!images_.empty(), "list of images is empty");
    check((sense_.x == 0) != (sense_.y == 0), "Sense must be either vertical or horizontal");
    // At unit length, velocity_ alone sets the size of a step: {-3, 0} becomes {-1, 0}. The check
    // above keeps out {0, 0}, which would divide by zero.
    sense_ = sense_ / std::hypot(sense_.x, sense_.y);
    sign_ = sense_.x < 0 || sense_.y < 0 ? -1 : 1;
    for (std::size_t i = 0; i < images_.size(); ++i) list_.push_back(i);
    live_.resize(list_.size());
}

std::shared_ptr<QZMovingBackground> QZMovingBackground::create(engine::Display& display, QZStyle& style,
                                                               engine::Random& random,
                                                               const ScreenDimensions& screen,
                                                               MovingBackgroundParams params) {
    auto background = std::make_shared<QZMovingBackground>(display, style, random, screen, std::move(params));
    // The constructor leaves every slot empty and moveBackground builds only beside a live
    // neighbour, so without this call the background would stay blank.
    background->initialize();
    return background;
}

engine::NodePtr QZMovingBackground::imageAt(std::size_t position) const {
    if (position < 1 || position > live_.size() || !live_[position - 1]) return nullptr;
    return live_[position - 1]->node;
}

double QZMovingBackground::offset(const BackgroundOffset& value) {
    if (const auto* range = std::get_if<OffsetRange>(&value)) return random_.between(range->min, range->max);
    return std::get<double>(value);
}

// Offsets are settled once per build and kept with the node, so a random gap holds one value until
// the neighbour is placed by it.
QZMovingBackground::Live QZMovingBackground::build(std::size_t position) {
    const MovingBackgroundImage& description = images_[list_[position - 1]];
    check(static_cast<bool>(description.image),
          "ERROR: QZMovingBackground - Images info not provided correctly");
    engine::NodePtr node = style_.newImage(description.image);
    check(node != nullptr, "ERROR: QZMovingBackground - Images info not provided correctly");
    const double offsetX = offset(description.offsetX);
    const double offsetY = offset(description.offsetY);
    return {std::move(node), offsetX, offsetY};
}

// Node positions are relative to this group, so its own position is added. Touching an edge from
// outside already counts as out: with screenLeft at 0, an image 100 wide is out at x = -50.
bool QZMovingBackground::isOutOfScreen(const Live& image) const {
    const engine::Vec2 at = image.node->position() + position();
    const double w = halfWidth(*image.node);
    const double h = halfHeight(*image.node);
    return at.x >= screen_.screenRight + w || at.x <= screen_.screenLeft - w ||
           at.y <= screen_.screenTop - h || at.y >= screen_.screenBottom + h;
}

// A negative velocity_ swaps the sides. When travelling left with screenRight at 320, an image 100
// wide is ahead from x = 370 on.
bool QZMovingBackground::isAhead(const Live& image) const {
    const engine::Vec2 at = image.node->position() + position();
    const engine::Vec2 travel = sense_ * velocity_;
    if (travel.x < 0) return at.x >= screen_.screenRight + halfWidth(*image.node);
    if (travel.x > 0) return at.x <= screen_.screenLeft - halfWidth(*image.node);
    if (travel.y < 0) return at.y >= screen_.screenBottom + halfHeight(*image.node);
    if (travel.y > 0) return at.y <= screen_.screenTop - halfHeight(*image.node);
    return false;
}

// Tests the edge that leads along sense_: for sense_.x > 0 the neighbour's right edge need only
// reach screenLeft, so the next image is attached early.
bool QZMovingBackground::hasRoomBeside(const Live& neighbour) const {
    const engine::Vec2 at = neighbour.node->position();
    if (sense_.x > 0) return at.x + halfWidth(*neighbour.node) >= screen_.screenLeft;
    if (sense_.x < 0) return at.x - halfWidth(*neighbour.node) <= screen_.screenRight;
    if (sense_.y > 0) return at.y + halfHeight(*neighbour.node) >= screen_.screenTop;
    return at.y - halfHeight(*neighbour.node) <= screen_.screenBottom;
}

bool QZMovingBackground::infoToImage(std::size_t position) {
    Live image = build(position);
    engine::Node& node = *image.node;
    const std::optional<Live>& before = position >= 2 ? live_[position - 2] : std::nullopt;
    if (horizontal()) {
        // Without a predecessor the image starts flush with the right edge, otherwise it goes to
        // the predecessor's left. With that one at 270, both 100 wide and a gap of 10, x is 270 -
        // (10 + 50 + 50) = 160, leaving 210 to 220 free.
        const double x =
            before ? before->node->x() - (before->offsetX + halfWidth(*before->node) + halfWidth(node))
                   : screen_.screenRight - halfWidth(node);
        node.setPosition({x, screen_.centerY});
    } else {
        const double y =
            before ? before->node->y() - (before->offsetY + halfHeight(*before->node) + halfHeight(node))
                   : screen_.screenBottom - halfHeight(node);
        node.setPosition({screen_.centerX, y});
    }
    insert(node);
    const bool out = isOutOfScreen(image);
    live_[position - 1] = std::move(image);
    return out;
}

void QZMovingBackground::initialize() {
    const std::size_t n = images_.size();
    // The constructor's first n positions stay empty, so the image at n + 1 finds no predecessor
    // and starts at the edge. With 3 descriptions and 4 images needed, this loop adds 0, 1, 2, 0
    // and the next adds 1, 2, so the end of list_ joins its start in cycle order.
    std::size_t k = 1;
    bool out = false;
    while (!out) {
        list_.push_back(k - 1);
        live_.emplace_back();
        k = k % n + 1;
        out = infoToImage(list_.size());
    }
    // The list ends with a whole cycle; after an exact one, that is a further cycle.
    do {
        list_.push_back(k - 1);
        ++k;
    } while (k <= n);
    live_.resize(list_.size());
}

void QZMovingBackground::setVelocity(double velocity) {
    // Opposite signs give a negative product: 2 to -3 flips the side, 2 to 5 keeps it.
    if (velocity_ * velocity < 0) sign_ = -sign_;
    velocity_ = velocity;
}

void QZMovingBackground::moveBackground(std::optional<double> velocity) {
    if (velocity) setVelocity(*velocity);
    const auto m = static_cast<long>(list_.size());
    const engine::Vec2 step = sense_ * velocity_;
    // An image built beside a neighbour that has already moved in this step is placed where it belongs.
    std::vector<bool> moved(list_.size(), false);
    for (long i = 1; i <= m; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        std::optional<Live>& slot = live_[at];
        // Positions run right to left or bottom to top. With sign_ at 1 the neighbour is i - 1 and
        // the new image goes left of it or above; at -1 it is i + 1 and the image goes right or
        // below.
        long j = i - sign_;
        if (j < 1) j = m;
        if (j > m) j = 1;
        const auto beside = static_cast<std::size_t>(j - 1);
        const std::optional<Live>& neighbour = live_[beside];
        if (!slot && neighbour && !isOutOfScreen(*neighbour) && hasRoomBeside(*neighbour)) {
            Live image = build(static_cast<std::size_t>(i));
            engine::Node& node = *image.node;
            const engine::Vec2 from = neighbour->node->position();
            if (horizontal()) {
                node.setPosition(
                    {from.x - sign_ * (neighbour->offsetX + halfWidth(*neighbour->node) + halfWidth(node)),
                     screen_.centerY + neighbour->offsetY});
            } else {
                node.setPosition({screen_.centerX + neighbour->offsetX,
                                  from.y - sign_ * (neighbour->offsetY + halfHeight(*neighbour->node) +
                                                    halfHeight(node))});
            }
            insert(node);
            slot = std::move(image);
            // If the neighbour has yet to move, the new image takes the step below as well;
            // otherwise the gap between them would be off by one step.
            moved[at] = moved[beside];
        } else if (slot && isOutOfScreen(*slot) && !isAhead(*slot)) {
            // The test precedes this call's translation, so an image that leaves the screen now is
            // dropped in the next call.
            slot->node->removeSelf();
            slot.reset();
        }
        if (slot && !moved[at]) {
            slot->node->translate(step);
            moved[at] = true;
        }
    }
}

}  // namespace qz
