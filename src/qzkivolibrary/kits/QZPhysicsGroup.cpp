#include "qzkivolibrary/kits/QZPhysicsGroup.hpp"

namespace qz {

std::shared_ptr<QZPhysicsGroup> QZPhysicsGroup::newGroup(engine::Display& display) {
    return engine::makeNode<QZPhysicsGroup>(display);
}

void QZPhysicsGroup::setPosition(engine::Vec2 position) {
    const engine::Vec2 offset = position - placed_;
    // A copy, since a child's own `setPosition` may change the group.
    for (const engine::NodePtr& child : std::vector(children())) child->translate(offset);
    placed_ = position;
}

}  // namespace qz
