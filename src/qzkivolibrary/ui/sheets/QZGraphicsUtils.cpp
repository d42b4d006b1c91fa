/*
 * Spreads a fill colour down a display tree by replacing the colour of its leaves. `tint` and
 * `tintChildren` call each other to walk down the groups, and stop at a nested `SelfTintingGroup`,
 * which spreads the colour by its own rule.
 */
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"

namespace qz {
namespace {

using Tints = TintGroup::Tints;

void tint(engine::Node& object, const engine::Color& color, Tints tints);

void tintChildren(const engine::Group& group, const engine::Color& color, Tints tints) {
    for (const auto& child : group.children()) {
        // A text is sent on to `tint` even if it is such a group, because only `tint` heeds
        // `NoText`.
        if (dynamic_cast<SelfTintingGroup*>(child.get()) != nullptr && !child->isText()) {
            child->setFillColor(color);
        } else {
            tint(*child, color, tints);
        }
    }
}

void tint(engine::Node& object, const engine::Color& color, Tints tints) {
    // Tested before `asGroup`, so that a text is never entered as a group.
    if (object.isText()) {
        if (tints == Tints::Everything) object.setFillColor(color);
    } else if (const auto* group = object.asGroup()) {
        tintChildren(*group, color, tints);
    } else {
        object.setFillColor(color);
    }
}

}  // namespace

void setGroupFillColor(engine::Node& object, const engine::Color& color) {
    tint(object, color, Tints::Everything);
}

void setGroupFillColorNoText(engine::Node& object, const engine::Color& color) {
    tint(object, color, Tints::NoText);
}

void setGroupBlendMode(engine::Node& object, engine::BlendMode mode) {
    if (const auto* group = object.asGroup()) {
        for (const auto& child : group->children()) child->setBlendMode(mode);
    } else {
        object.setBlendMode(mode);
    }
}

void SelfTintingGroup::setFillColor(const engine::Color& color) {
    Group::setFillColor(color);
    applyFillColor(color);
}

void SelfTintingGroup::draw(engine::DrawList& list, const engine::DrawState& state) const {
    // The state is passed on without the group's fill colour, which would otherwise tint members
    // that already took it.
    for (const auto& child : children()) child->render(list, state);
}

void TintGroup::applyFillColor(const engine::Color& color) {
    // Starts at the children, since calling `setFillColor` on this group would come straight back
    // here.
    tintChildren(*this, color, tints_);
}

}  // namespace qz
