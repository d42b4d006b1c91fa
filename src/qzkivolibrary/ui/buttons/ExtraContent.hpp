#pragma once

#include <cstddef>
#include <optional>

#include "engine/display/Group.hpp"

namespace qz {

/// The caller's own additions to a button's two looks. Without `over`, `normal` shows in both.
struct ExtraContent {
    struct Piece {
        engine::NodePtr group{};
        double xOffset = 0;
        double yOffset = 0;

        /// Does nothing without a group.
        void placeIn(engine::Group& parent) const {
            if (group) parent.insert(group)->setPosition({xOffset, yOffset});
        }
    };

    Piece normal{};
    Piece over{};
    /// Its index among a widget button's children; on top by default.
    std::optional<std::size_t> zIndex{};
};

}  // namespace qz
