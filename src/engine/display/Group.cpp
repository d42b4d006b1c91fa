/*
 * Keeps an ordered list of shared children and the box that encloses them. Each child holds a
 * plain pointer back to its group, so every change of membership here must update both sides.
 * Changes of membership mark the cached box stale, and `localBounds` works it out again when next
 * asked. Stretch is kept apart from that box, and drawing hands the group's tint down to the
 * children.
 */
#include "engine/display/Group.hpp"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace engine {

Group::~Group() {
    // A child may outlive the group if someone else shares it, and must not keep a pointer to a
    // dead parent.
    for (const NodePtr& child : children_) child->parent_ = nullptr;
}

void Group::insert(std::size_t index, Node& child) {
    // Moving within the group only rotates the part between the two places. With A B C D, putting
    // B at 3 gives A C D B, and putting D at 0 gives D A B C. An index past the end is cut to the
    // last place. Order does not affect the bounds, so nothing is marked stale.
    if (child.parent_ == this) {
        const auto from = children_.begin() + static_cast<std::ptrdiff_t>(indexOf(child).value_or(0));
        const auto to =
            children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size() - 1));
        if (from < to) {
            std::rotate(from, from + 1, to + 1);
        } else {
            std::rotate(to, from, from + 1);
        }
        return;
    }
    if (child.isRemoved()) throw std::logic_error("Group: cannot insert a node that has been removed");
    if (isWithin(child)) throw std::logic_error("Group: cannot insert a group into itself");
    if (isRemoved()) {
        child.removeSelf();
        return;
    }
    // Taken before the old parent releases the child, since that parent may hold the only other
    // reference.
    NodePtr owned = sharedFrom(child);
    if (!owned) throw std::logic_error("Group: cannot insert a node that is still being constructed");

    if (child.parent_) child.parent_->release(child);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     std::move(owned));
    child.parent_ = this;
    childrenChanged();
}

void Group::stackOnTop(std::span<Node* const> order) {
    const auto same = [](const Node* wanted, const NodePtr& present) { return wanted == present.get(); };
    // Compared from the top down: with children A B C, the order B C matches and nothing moves.
    // The size check comes first because `std::equal` would otherwise run past the shorter list.
    if (order.size() <= children_.size() &&
        std::equal(order.rbegin(), order.rend(), children_.rbegin(), same))
        return;
    for (Node* child : order) insert(*child);
}

void Group::removeChildren() {
    // Walks a copy, which keeps the children alive and the loop valid if `children_` changes
    // meanwhile.
    for (const NodePtr& child : std::vector(children_)) child->removeSelf();
}

std::optional<std::size_t> Group::indexOf(const Node& child) const {
    const auto found = std::ranges::find(children_, &child, &NodePtr::get);
    if (found == children_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - children_.begin());
}

void Group::release(Node& child) {
    child.parent_ = nullptr;
    std::erase_if(children_, [&](const NodePtr& held) { return held.get() == &child; });
    childrenChanged();
}

void Group::childrenChanged() {
    // Whatever depends on stale bounds is stale already, so the walk towards the stage usually ends here.
    if (!std::exchange(boundsStale_, true)) geometryChanged();
}

void Group::setAnchorChildren(bool anchorChildren) {
    anchorChildren_ = anchorChildren;
    geometryChanged();
}

Size Group::size() const {
    const Size natural = Node::size();
    return {natural.width * stretch_.x, natural.height * stretch_.y};
}

void Group::setSize(Size size) {
    // The natural size leaves the stretch out, so calls do not add up: a group 200 wide set to 100
    // and then to 300 ends with a stretch of 1.5. A side with no natural length keeps its old
    // stretch.
    const Size natural = Node::size();
    if (natural.width > 0) stretch_.x = size.width / natural.width;
    if (natural.height > 0) stretch_.y = size.height / natural.height;
    geometryChanged();
}

std::optional<Box> Group::localBounds() const {
    if (boundsStale_) {
        bounds_.reset();
        for (const NodePtr& child : children_) {
            const auto local = child->localBounds();
            // Children without extent, such as emitters, are skipped; if none has any, the group
            // has no bounds either.
            if (!local) continue;
            const Box box = child->localTransform().enclose(*local);
            bounds_ = bounds_ ? bounds_->united(box) : box;
        }
        boundsStale_ = false;
    }
    return bounds_;
}

Transform Group::anchoring() const {
    const Transform stretch{.a = stretch_.x, .d = stretch_.y};
    return anchorChildren_ ? stretch * Node::anchoring() : stretch;
}

void Group::draw(DrawList& list, const DrawState& state) const {
    const DrawState tinted{state.transform, state.color * fillColor(), state.material};
    for (const NodePtr& child : children_) child->render(list, tinted);
}

}  // namespace engine
