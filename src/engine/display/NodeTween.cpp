/*
 * Turns a set of optional values into tween tracks, by way of a table that pairs each value with a
 * way to read and a way to write it on a node. Going to the values makes one track for each value
 * present; going from them builds the same tracks, then moves the node and turns the tracks round.
 * The tracks refer to the node without owning it, so it must outlive their use.
 */
#include "engine/display/NodeTween.hpp"

#include <array>

#include "engine/display/Node.hpp"

namespace engine {
namespace {

struct Property {
    std::optional<double> NodeValues::*value;
    double (*get)(Node&);
    void (*set)(Node&, double);
};

template <auto Get, auto Set>
constexpr Property ofNode(std::optional<double> NodeValues::*value) {
    // The members are template arguments, so the lambdas capture nothing and convert to plain
    // function pointers, as a constexpr table needs.
    return {value, [](Node& node) { return (node.*Get)(); }, [](Node& node, double to) { (node.*Set)(to); }};
}

/// A node without a mask has nothing to drive.
template <auto Field>
constexpr Property ofMask(std::optional<double> NodeValues::*value) {
    return {value, [](Node& node) { return node.mask() ? Field(*node.mask()) : 0.0; },
            [](Node& node, double to) {
                // Looked up on every call, so the mask may be replaced or cleared while a tween
                // runs.
                if (node.mask()) Field(*node.mask()) = to;
            }};
}

// A reference lets one function serve for both reading and writing.
double& maskX(Mask& mask) {
    return mask.position.x;
}
double& maskY(Mask& mask) {
    return mask.position.y;
}
double& maskScaleX(Mask& mask) {
    return mask.scale.x;
}
double& maskScaleY(Mask& mask) {
    return mask.scale.y;
}
double& maskRotation(Mask& mask) {
    return mask.rotation;
}

// A field of `NodeValues` has no effect until it is listed here.
constexpr std::array kProperties{
    ofNode<&Node::x, &Node::setX>(&NodeValues::x),
    ofNode<&Node::y, &Node::setY>(&NodeValues::y),
    ofNode<&Node::xScale, &Node::setXScale>(&NodeValues::xScale),
    ofNode<&Node::yScale, &Node::setYScale>(&NodeValues::yScale),
    ofNode<&Node::rotation, &Node::setRotation>(&NodeValues::rotation),
    ofNode<&Node::alpha, &Node::setAlpha>(&NodeValues::alpha),
    ofNode<&Node::width, &Node::setWidth>(&NodeValues::width),
    ofNode<&Node::height, &Node::setHeight>(&NodeValues::height),
    ofMask<maskX>(&NodeValues::maskX),
    ofMask<maskY>(&NodeValues::maskY),
    ofMask<maskScaleX>(&NodeValues::maskScaleX),
    ofMask<maskScaleY>(&NodeValues::maskScaleY),
    ofMask<maskRotation>(&NodeValues::maskRotation),
};

}  // namespace

std::vector<TweenTrack> tracksTo(Node& node, const NodeValues& values) {
    std::vector<TweenTrack> tracks;
    for (const Property& property : kProperties) {
        // Tests whether a value was given, not what it is, so 0 is a target like any other.
        if (const auto to = values.*property.value) {
            tracks.push_back({[&node, get = property.get] { return get(node); },
                              [&node, set = property.set](double value) { set(node, value); }, *to,
                              values.delta});
        }
    }
    return tracks;
}

std::vector<TweenTrack> tracksFrom(Node& node, const NodeValues& values) {
    std::vector<TweenTrack> tracks = tracksTo(node, values);
    for (TweenTrack& track : tracks) {
        const double present = track.get();
        // With x at 100 and a value of 20, the node jumps to 20, or to 120 for a delta; either way
        // the track then leads back to 100. That target is absolute, so `relative` has to be
        // cleared.
        track.set(track.relative ? present + track.to : track.to);
        track.to = present;
        track.relative = false;
    }
    return tracks;
}

}  // namespace engine
