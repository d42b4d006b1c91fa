/*
 * Places, measures, draws and removes the nodes of the display tree. A change of geometry marks
 * the node's cached local transform stale and tells its parent, while world transforms are
 * multiplied up through the parents on each call. Rendering runs the other way: a node combines
 * the state handed down by its parent with its own, then passes the result to `draw`.
 */
#include "engine/display/Node.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/display/Display.hpp"
#include "engine/display/Group.hpp"

namespace engine {
namespace {

/// Children before their parent.
void collectSubtree(Node& node, std::vector<Node*>& nodes) {
    if (const Group* group = node.asGroup()) {
        for (const NodePtr& child : group->children()) collectSubtree(*child, nodes);
    }
    nodes.push_back(&node);
}

/// Boxing each leaf by itself keeps the bounds tight under nested rotations.
void growBounds(const Node& node, const Transform& toContent, std::optional<Box>& bounds) {
    const Group* group = node.asGroup();
    // Scaling and shifting keep a box's edges upright, so such a group can be boxed whole.
    // Otherwise the slack adds up: a square of side 10 turned by 45 degrees has a box of about 14,
    // and turning that box back by 45 degrees would give 20 instead of 10.
    const bool upright = toContent.b == 0 && toContent.c == 0;
    if (group && !upright && !group->children().empty()) {
        for (const NodePtr& child : group->children())
            growBounds(*child, toContent * child->localTransform(), bounds);
    } else if (const auto local = node.localBounds()) {
        const Box box = toContent.enclose(*local);
        bounds = bounds ? bounds->united(box) : box;
    }
}

}  // namespace

bool Node::isWithin(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

void Node::toFront() {
    if (parent_) parent_->insert(*this);
}

void Node::toBack() {
    if (parent_) parent_->insert(0, *this);
}

void Node::removeSelf() {
    if (removed_) return;
    // Must come before the release below, which may drop the last other reference while this
    // method is still running.
    display_.keepUntilFrameEnds(sharedFrom(*this));
    if (parent_) parent_->release(*this);

    std::vector<Node*> nodes;
    collectSubtree(*this, nodes);
    // The whole subtree is marked before the first listener runs, so a listener that removes one
    // of these nodes again returns at once.
    for (Node* node : nodes) {
        node->removed_ = true;
        node->retire();
    }
    for (Node* node : nodes) {
        node->onRemoved.dispatchGuarded(display_.faults());
        node->onRemoved.clear();
        node->onTouch.clear();
        node->onTap.clear();
    }
}

void Node::setPosition(Vec2 position) {
    // `std::exchange` answers the old value, so setting the same position again leaves the cached
    // transform alone.
    if (std::exchange(position_, position) != position) geometryChanged();
}

void Node::setScale(Vec2 scale) {
    if (std::exchange(scale_, scale) != scale) geometryChanged();
}

void Node::setRotation(double degrees) {
    if (std::exchange(rotation_, degrees) != degrees) geometryChanged();
}

void Node::setAnchor(Vec2 anchor) {
    if (std::exchange(anchor_, anchor) != anchor) geometryChanged();
}

void Node::geometryChanged() {
    transformStale_ = true;
    if (parent_) parent_->childrenChanged();
}

Size Node::size() const {
    return localBounds().value_or(Box{}).size();
}

Box Node::contentBounds() const {
    const Transform toContent = worldTransform();
    std::optional<Box> bounds;
    growBounds(*this, toContent, bounds);
    return bounds.value_or(Box::at(toContent.apply({}), {}));
}

// A picture of 100 by 40 lies round its origin, so anchor (0, 0) picks the point (-50, -20) and
// the shift is (50, 20), which brings the top left corner to the origin.
Transform Node::anchoring() const {
    const Vec2 point = localBounds().value_or(Box{}).pointAt(anchor_);
    return {.tx = -point.x, .ty = -point.y};
}

// Rebuilt on the first reading after a change. The anchor's shift stands rightmost and so applies
// first, which makes the node scale and turn about its anchor. The reference is to the cache
// itself, so a later rebuild changes what it shows.
const Transform& Node::localTransform() const {
    if (transformStale_) {
        transform_ = Transform::of(position_, scale_, rotation_) * anchoring();
        transformStale_ = false;
    }
    return transform_;
}

Transform Node::worldTransform() const {
    return parent_ ? parent_->worldTransform() * localTransform() : localTransform();
}

Vec2 Node::contentToLocal(Vec2 point) const {
    const auto toLocal = worldTransform().inverse();
    return toLocal ? toLocal->apply(point) : Vec2{};
}

void Node::setAlpha(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
}

bool Node::isShowing() const {
    if (!visible_ || alpha_ <= 0) return false;
    // A tree that was never attached ends at a node that is not the root, and so does not show.
    return parent_ ? parent_->isShowing() : this == &display_.root();
}

void Node::setMask(Mask mask) {
    mask_ = mask.texture ? std::make_unique<Mask>(std::move(mask)) : nullptr;
}

bool Node::contains(Vec2 point) const {
    const auto bounds = localBounds();
    return bounds && bounds->contains(point);
}

bool Node::dispatchTouch(TouchEvent event) {
    // Holds the node, and with it the `onTouch` being dispatched, even if a listener lets go of
    // the last other reference.
    const NodePtr alive = sharedFrom(*this);
    event.target = this;
    return onTouch.dispatch(event);
}

void Node::render(DrawList& list, const DrawState& outer) const {
    if (!visible_ || alpha_ <= 0) return;
    DrawState state{outer.transform * localTransform(), outer.color, outer.material};
    state.color.a *= alpha_;
    state.material.greyscale = state.material.greyscale || greyscale_;
    // `Normal` counts as unset: the node then keeps the blend mode handed down to it. Greyscale
    // likewise stays on below an ancestor that sets it.
    if (blendMode_ != BlendMode::Normal) state.material.blend = blendMode_;
    if (mask_) {
        const auto toLocal = state.transform.inverse();
        const auto toMask = maskCoordinates(*mask_);
        if (!toLocal || !toMask) return;
        // Content coordinates go to the node's own and then to the picture's. Passing on the outer
        // mask links nested masks together. A node or mask scaled to nothing has no inverse, and
        // is skipped above.
        state.material.mask = list.addMask({mask_->texture.get(), *toMask * *toLocal, outer.material.mask});
    }
    draw(list, state);
}

std::optional<Transform> maskCoordinates(const Mask& mask) {
    const Size size = mask.texture->size();
    // Takes the 0..1 square to the picture centred on the origin: for a texture 64 wide, 0 goes to
    // -32 and 1 to 32. The inverse of the whole leads back. The mask needs a texture, which is why
    // `setMask` keeps none without one.
    const Transform centred{size.width, 0, 0, size.height, -size.width / 2, -size.height / 2};
    return (Transform::of(mask.position, mask.scale, mask.rotation) * centred).inverse();
}

}  // namespace engine
