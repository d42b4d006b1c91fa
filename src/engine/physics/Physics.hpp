#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/physics/Fixture.hpp"

class b2World;

namespace engine {

class Node;

enum class BodyType { Static, Kinematic, Dynamic };

/// The physics world. A body belongs to a node: it follows the node's position and rotation (a dynamic one
/// also moves it), and goes when the node is removed. The world's coordinates are those of each node's
/// parent, so bodies that are to meet belong in groups that share an origin.
class Physics {
public:
    Physics();
    ~Physics();

    /// The world steps with each frame from now on.
    void start() { running_ = true; }
    void pause() { running_ = false; }
    [[nodiscard]] bool isRunning() const { return running_; }
    /// In metres a second squared, at 30 content units to the metre. It starts at (0, 9.8).
    void setGravity(Vec2 gravity);

    /// Replaces any body that the node has. A `shared_ptr` must own the node already. Throws
    /// `std::invalid_argument` for a polygon of fewer than 3 or more than 8 vertices.
    void addBody(Node& node, BodyType type, std::span<const Fixture> fixtures);
    void removeBody(const Node& node);

    /// The nodes with a fixture that holds `point`, whatever its filter: each once, oldest body first.
    [[nodiscard]] std::vector<std::shared_ptr<Node>> queryPoint(Vec2 point);

    /// The outline of every fixture where its node is now, in content coordinates; a circle's as a polygon.
    [[nodiscard]] std::vector<std::vector<Vec2>> shapeOutlines();

    /// Called by the engine.
    void advance(double elapsed);

private:
    struct Body;

    void followNodes();

    std::unique_ptr<b2World> world_;
    std::vector<Body> bodies_;
    bool running_ = false;
};

}  // namespace engine
