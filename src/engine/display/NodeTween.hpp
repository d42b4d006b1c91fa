#pragma once

#include <optional>
#include <vector>

#include "engine/time/Tweens.hpp"

namespace engine {

class Node;

/// The properties of a node that a tween drives, and their values; the others are left alone.
struct NodeValues {
    std::optional<double> x{};
    std::optional<double> y{};
    std::optional<double> xScale{};
    std::optional<double> yScale{};
    std::optional<double> rotation{};
    std::optional<double> alpha{};
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<double> maskX{};
    std::optional<double> maskY{};
    std::optional<double> maskScaleX{};
    std::optional<double> maskScaleY{};
    std::optional<double> maskRotation{};
    bool delta = false;  ///< the values are changes from the node's own
};

/// Tracks that take `node` to `values`, for `Tweens::start` with the node as the target.
[[nodiscard]] std::vector<TweenTrack> tracksTo(Node& node, const NodeValues& values);
/// Puts `node` at `values` at once, and answers tracks that take it back to where it was.
[[nodiscard]] std::vector<TweenTrack> tracksFrom(Node& node, const NodeValues& values);

}  // namespace engine
