/*
 * Assembles two-layer groups by inserting the background before the border or label, which
 * therefore lies over it; a Box skips a null layer, while Captioned's accessors dereference both.
 */
#include "qzkivolibrary/ui/style/Frames.hpp"

#include <utility>

namespace qz {

Box::Box(engine::Display& display, engine::NodePtr background, engine::GroupPtr border)
    : Group(display), background_(std::move(background)), border_(std::move(border)) {
    if (background_) insert(background_);
    if (border_) insert(border_);
}

Captioned::Captioned(engine::Display& display, engine::NodePtr background, TextPtr label)
    : Group(display), background_(insert(std::move(background))), label_(insert(std::move(label))) {
    setAnchorChildren(true);
}

}  // namespace qz
