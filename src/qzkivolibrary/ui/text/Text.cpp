/*
 * Wraps a text node in a group that adopts its placement and colour; a node without TextContent
 * throws std::bad_cast.
 */
#include "qzkivolibrary/ui/text/Text.hpp"

#include <utility>

namespace qz {

WrappedText::WrappedText(engine::Display& display, engine::NodePtr shown)
    : Text(display), main_(insert(std::move(shown))), content_(dynamic_cast<engine::TextContent&>(*main_)) {
    setPosition(main_->position());
    setAnchor(main_->anchor());
    setFillColor(main_->fillColor());
}

}  // namespace qz
