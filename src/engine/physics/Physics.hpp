#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/base/Faults.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/base/Handle.hpp"
#include "engine/physics/Fixture.hpp"

class b2Body;
class b2World;

namespace engine {

class Node;

enum class BodyType { Static, Kinematic, Dynamic };

/// How a body moves, beyond its type.
struct BodySettings {
    double gravityScale = 1;
    bool fixedRotation = false;
    /// Slows the body down by this share of its speed a second, roughly.
    double linearDamping = 0;
};

enum class CollisionPhase { Began, Ended };

/// Two fixtures of a node's body and of another node's body began or ceased to overlap. A node's body that
/// goes while it overlaps something ends its overlaps.
struct Collision {
    CollisionPhase phase = CollisionPhase::Began;
    std::shared_ptr<Node> other;
};

/// How hard a target-point joint pulls: a spring of this frequency and damping ratio, up to this force.
struct TargetJointSettings {
    double maxForce = 0;   ///< in the world's newtons, at 30 content units to the metre
    double frequency = 5;  ///< Hz
    double dampingRatio = 0.7;
};

/// A joint that pulls one point of a body towards a target that can move. It goes when dropped, and ends by
/// itself when its body goes.
class TargetJoint : public Handle {
public:
    TargetJoint() = default;

    /// In the coordinates of the body's node's parent. Nothing happens once the joint has gone.
    void setTarget(Vec2 target);
    [[nodiscard]] std::optional<Vec2> target() const;
    void configure(const TargetJointSettings& settings);
    [[nodiscard]] std::optional<TargetJointSettings> settings() const;

    struct State;

private:
    friend class Physics;
    explicit TargetJoint(const std::shared_ptr<State>& state);
};

/// The physics world. A body belongs to a node: it follows the node's position and rotation (a dynamic one
/// also moves it), and goes when the node is removed. The world's coordinates are those of each node's
/// parent, so bodies that are to meet belong in groups that share an origin.
///
/// Collisions are told after the step in which they happen, so their listeners may add and remove bodies and
/// joints.
class Physics {
public:
    explicit Physics(Faults& faults);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    /// The world steps with each frame from now on.
    void start() { running_ = true; }
    void pause() { running_ = false; }
    [[nodiscard]] bool isRunning() const { return running_; }
    /// In metres a second squared, at 30 content units to the metre. It starts at (0, 9.8).
    void setGravity(Vec2 gravity);

    /// Replaces any body that the node has. A `shared_ptr` must own the node already. Throws
    /// `std::invalid_argument` for a polygon of fewer than 3 or more than 8 vertices.
    void addBody(Node& node, BodyType type, std::span<const Fixture> fixtures,
                 const BodySettings& settings = {});
    void removeBody(const Node& node);
    [[nodiscard]] bool hasBody(const Node& node) const;

    /// In content units a second; nothing for a node without a body.
    [[nodiscard]] std::optional<Vec2> velocity(const Node& node) const;

    /// Tells each overlap that the node's body begins or ends, whatever body it has by then.
    Handle listenCollisions(Node& node, std::function<void(const Collision&)> listener);

    /// Pulls the point `anchor` of the node's body, in its parent's coordinates, towards `anchor` until the
    /// target moves. An inactive joint when the node has no body.
    [[nodiscard]] TargetJoint newTargetJoint(const Node& node, Vec2 anchor,
                                             const TargetJointSettings& settings);

    /// The nodes with a fixture that holds `point`, whatever its filter: each once, oldest body first.
    [[nodiscard]] std::vector<std::shared_ptr<Node>> queryPoint(Vec2 point);

    /// The outline of every fixture where its node is now, in content coordinates; a circle's as a polygon.
    [[nodiscard]] std::vector<std::vector<Vec2>> shapeOutlines();

    /// Called by the engine.
    void advance(double elapsed);

private:
    struct Body;
    struct Contacts;
    struct NodeCollisions {
        std::weak_ptr<Node> node;
        Event<void(const Collision&)> event;
    };

    void followNodes();
    [[nodiscard]] const Body* bodyOf(const Node& node) const;
    void deliverCollisions();

    Faults& faults_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // what target-point joints hold on to
    // Declared before the bodies, which tell them of the joints and contacts they end as they go.
    std::unique_ptr<Contacts> contacts_;
    std::vector<std::shared_ptr<TargetJoint::State>> joints_;
    std::map<const Node*, NodeCollisions> collisionListeners_;
    std::vector<std::unique_ptr<Body>> bodies_;
    bool running_ = false;
};

}  // namespace engine
