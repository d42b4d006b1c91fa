#pragma once

#include <algorithm>
#include <functional>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

namespace qz::test {

/// Whether `holds` is true of `node` or of anything below it.
inline bool anyBelow(const engine::Node& node, const std::function<bool(const engine::Node&)>& holds) {
    if (holds(node)) return true;
    const engine::Group* group = node.asGroup();
    return group != nullptr && std::ranges::any_of(group->children(), [&](const engine::NodePtr& child) {
               return anyBelow(*child, holds);
           });
}

/// Whether something below `group` is on its way and holds the touches until it arrives: a screen that comes
/// or goes locks its stack, a panel that slides in or a page that glides to its place locks itself. A screen
/// that locks itself only keeps the touches from what lies behind it, and counts for nothing.
inline bool inMotion(const engine::Group& group) {
    return anyBelow(group, [](const engine::Node& node) {
        const engine::Group* locked = node.asGroup();
        return locked != nullptr && dynamic_cast<const Screen*>(locked) == nullptr &&
               QZTouchLocker::touchLock(*locked) != nullptr;
    });
}

}  // namespace qz::test
