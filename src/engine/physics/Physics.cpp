/*
 * Keeps display nodes and a Box2D world in agreement. Before a step or a query of shapes,
 * `followNodes()` carries over what the game has moved and drops bodies whose nodes are gone;
 * after the step, `advance()` writes the results back to the nodes. Contacts that Box2D reports
 * meanwhile are queued with weak references and reach the listeners once the nodes stand in their
 * new places. Box2D works in metres, radians and floats, the nodes in units, degrees and doubles,
 * so values are converted on the way.
 */
#include "engine/physics/Physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "engine/display/Group.hpp"
#include "engine/display/Node.hpp"

namespace engine {
namespace {

constexpr double kUnitsPerMetre = 30;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// 60 units become 2 metres. The same factor serves positions, lengths and velocities.
b2Vec2 toMetres(Vec2 point) {
    return {static_cast<float>(point.x / kUnitsPerMetre), static_cast<float>(point.y / kUnitsPerMetre)};
}

Vec2 toUnits(b2Vec2 point) {
    return Vec2{point.x, point.y} * kUnitsPerMetre;
}

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Static: break;
    }
    return b2_staticBody;
}

// Box2D welds close vertices together and aborts on a polygon that this leaves without area.
bool isSliver(std::span<const b2Vec2> vertices) {
    float doubleArea = 0;
    float perimeter = 0;
    b2Vec2 previous = vertices.back();
    for (const b2Vec2& vertex : vertices) {
        doubleArea += b2Cross(previous - vertices.front(), vertex - vertices.front());
        perimeter += b2Distance(previous, vertex);
        previous = vertex;
    }
    // Compares twice the area with perimeter times slop. With a slop of 0.005, a square of 1 m
    // gives 2 against 0.02 and is kept; a strip of 1 m by 2 mm gives 0.004 against about 0.01 and
    // is a sliver. The negation makes a NaN count as a sliver too.
    return !(std::abs(doubleArea) > perimeter * b2_linearSlop);
}

// Adds one piece to a body, or nothing for a sliver, which leaves the body with its other pieces.
// The shapes may live on the stack because `CreateFixture` copies them, but they must outlast the
// branch that fills them.
void attach(b2Body& body, const Fixture& fixture) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef definition;
    if (fixture.shape.empty()) {
        circle.m_radius = static_cast<float>(fixture.radius / kUnitsPerMetre);
        definition.shape = &circle;
    } else {
        std::vector<b2Vec2> vertices;
        for (const Vec2 vertex : fixture.shape) vertices.push_back(toMetres(vertex));
        if (isSliver(vertices)) return;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        definition.shape = &polygon;
    }
    definition.density = static_cast<float>(fixture.density);
    definition.friction = static_cast<float>(fixture.friction);
    definition.restitution = static_cast<float>(fixture.bounce);
    definition.isSensor = fixture.isSensor;
    definition.filter.categoryBits = fixture.filter.categoryBits;
    definition.filter.maskBits = fixture.filter.maskBits;
    definition.filter.groupIndex = fixture.filter.groupIndex;
    body.CreateFixture(&definition);
}

bool holds(const b2Body& body, b2Vec2 point) {
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->TestPoint(point)) return true;
    }
    return false;
}

}  // namespace

struct Physics::Body {
    struct Destroy {
        void operator()(b2Body* body) const { body->GetWorld()->DestroyBody(body); }
    };

    /// Null once the node has been removed or destroyed.
    [[nodiscard]] NodePtr liveNode() const {
        NodePtr locked = node.lock();
        return locked && !locked->isRemoved() ? locked : nullptr;
    }

    // Stands before `body` so that it is destroyed after it: destroying a body that touches
    // another calls `EndContact()`, which still reads this node through the user data.
    std::weak_ptr<Node> node;
    std::unique_ptr<b2Body, Destroy> body;
    // Where node and body last agreed; a difference means that the game has moved the node.
    Vec2 position{};
    double rotation = 0;
};

// A joint ends in one of two ways: `end()` destroys it, or Box2D destroys it with a body and
// `SayGoodbye()` clears the pointer. Box2D does not report a joint destroyed by `DestroyJoint`, so
// `end()` clears the pointer itself. Null keeps a joint from being destroyed twice.
struct TargetJoint::State final : Registration {
    void end() noexcept override {
        if (joint != nullptr) joint->GetBodyA()->GetWorld()->DestroyJoint(joint);
        joint = nullptr;
    }
    [[nodiscard]] bool ended() const noexcept override { return joint == nullptr; }

    b2MouseJoint* joint = nullptr;
    TargetJointSettings settings;
};

namespace {

// Turns frequency and damping ratio into Box2D's stiffness and damping, which depend on the mass
// of the body being pulled, so the joint must already exist. For 2 kg, 5 Hz and a ratio of 0.7,
// the angular frequency is about 31.4, the stiffness 2 * 31.4 * 31.4, about 1970, and the damping
// 2 * 2 * 0.7 * 31.4, about 88.
void apply(b2MouseJoint& joint, const TargetJointSettings& settings) {
    float stiffness = 0;
    float damping = 0;
    b2LinearStiffness(stiffness, damping, static_cast<float>(settings.frequency),
                      static_cast<float>(settings.dampingRatio), joint.GetBodyA(), joint.GetBodyB());
    joint.SetMaxForce(static_cast<float>(settings.maxForce));
    joint.SetStiffness(stiffness);
    joint.SetDamping(damping);
}

}  // namespace

TargetJoint::TargetJoint(const std::shared_ptr<State>& state) : Handle(state) {}

void TargetJoint::setTarget(Vec2 target) {
    if (const auto state = lockAs<State>(); state && state->joint) state->joint->SetTarget(toMetres(target));
}

std::optional<Vec2> TargetJoint::target() const {
    const auto state = lockAs<State>();
    if (!state || !state->joint) return std::nullopt;
    return toUnits(state->joint->GetTarget());
}

void TargetJoint::configure(const TargetJointSettings& settings) {
    const auto state = lockAs<State>();
    if (!state || !state->joint) return;
    state->settings = settings;
    apply(*state->joint, settings);
}

std::optional<TargetJointSettings> TargetJoint::settings() const {
    const auto state = lockAs<State>();
    if (!state || !state->joint) return std::nullopt;
    return state->settings;
}

/// Box2D tells of overlaps and of joints that go with their bodies from inside its own calls, where the world
/// must not change: overlaps wait here for the end of the step.
struct Physics::Contacts final : b2ContactListener, b2DestructionListener {
    struct Pending {
        CollisionPhase phase;
        std::weak_ptr<Node> first;
        std::weak_ptr<Node> second;
    };

    void BeginContact(b2Contact* contact) override { note(CollisionPhase::Began, *contact); }
    void EndContact(b2Contact* contact) override { note(CollisionPhase::Ended, *contact); }

    void SayGoodbye(b2Joint* joint) override {
        const auto found =
            std::ranges::find_if(joints, [&](const auto& state) { return state->joint == joint; });
        if (found != joints.end()) (*found)->joint = nullptr;
    }
    void SayGoodbye(b2Fixture* /*fixture*/) override {}

    // Also runs outside a step, when a touching body is destroyed; such an end waits in the queue
    // until `deliverCollisions()` next runs.
    void note(CollisionPhase phase, b2Contact& contact) {
        const auto nodeOf = [](b2Fixture* fixture) {
            // Box2D keeps the user's pointer as an integer.
            const auto* body = reinterpret_cast<const Physics::Body*>(  // NOLINT(performance-no-int-to-ptr)
                fixture->GetBody()->GetUserData().pointer);
            return body ? body->node : std::weak_ptr<Node>{};
        };
        pending.push_back({phase, nodeOf(contact.GetFixtureA()), nodeOf(contact.GetFixtureB())});
    }

    explicit Contacts(std::vector<std::shared_ptr<TargetJoint::State>>& jointList) : joints(jointList) {}

    std::vector<std::shared_ptr<TargetJoint::State>>& joints;
    std::vector<Pending> pending;
};

Physics::Physics(Faults& faults)
    : faults_(faults),
      world_(std::make_unique<b2World>(b2Vec2(0, 9.8F))),
      contacts_(std::make_unique<Contacts>(joints_)) {
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(contacts_.get());
    // A static body without fixtures, so nothing can touch it; it is the fixed end of the target
    // joints.
    const b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

Physics::~Physics() {
    // The world's own teardown tells nobody.
    bodies_.clear();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // States still held elsewhere count as ended from here on, so they do not reach for a joint of
    // the destroyed world.
    for (const auto& joint : joints_) joint->joint = nullptr;
}

void Physics::setGravity(Vec2 gravity) {
    // The argument is in metres per second squared, so the factor is applied first to cancel the
    // division: 9.8 * 30 / 30 = 9.8.
    world_->SetGravity(toMetres(gravity * kUnitsPerMetre));
}

void Physics::addBody(Node& node, BodyType type, std::span<const Fixture> fixtures,
                      const BodySettings& settings) {
    if (!sharedFrom(node)) throw std::logic_error("A body needs a node that is fully constructed");
    // All shapes are checked before the old body goes, so a bad one leaves the node's body as it
    // was. A count of 0 passes, as it means a circle.
    for (const Fixture& fixture : fixtures) {
        if (const auto count = fixture.shape.size();
            count > 0 && (count < 3 || count > b2_maxPolygonVertices)) {
            throw std::invalid_argument("A fixture's polygon needs 3 to 8 vertices");
        }
    }
    removeBody(node);
    b2BodyDef definition;
    definition.type = toBox2d(type);
    definition.gravityScale = static_cast<float>(settings.gravityScale);
    definition.fixedRotation = settings.fixedRotation;
    definition.linearDamping = static_cast<float>(settings.linearDamping);
    definition.position = toMetres(node.position());
    definition.angle = static_cast<float>(toRadians(node.rotation()));
    auto& added = bodies_.emplace_back(std::make_unique<Body>());
    added->node = weakFrom(node);
    added->position = node.position();
    added->rotation = node.rotation();
    // Set before `CreateBody`, which copies the definition. The address holds even when `bodies_`
    // grows, because the vector stores pointers.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(added.get());
    added->body.reset(world_->CreateBody(&definition));
    for (const Fixture& fixture : fixtures) attach(*added->body, fixture);
}

// Compares the node itself instead of using `liveNode()`, so the body of a removed node is found
// too.
void Physics::removeBody(const Node& node) {
    std::erase_if(bodies_, [&](const auto& body) { return body->node.lock().get() == &node; });
}

bool Physics::hasBody(const Node& node) const {
    return bodyOf(node) != nullptr;
}

const Physics::Body* Physics::bodyOf(const Node& node) const {
    const auto found = std::ranges::find_if(bodies_, [&](const auto& body) {
        const NodePtr live = body->liveNode();
        return live.get() == &node;
    });
    return found == bodies_.end() ? nullptr : found->get();
}

std::optional<Vec2> Physics::velocity(const Node& node) const {
    const Body* body = bodyOf(node);
    if (!body) return std::nullopt;
    return toUnits(body->body->GetLinearVelocity());
}

Handle Physics::listenCollisions(Node& node, std::function<void(const Collision&)> listener) {
    NodeCollisions& entry = collisionListeners_[&node];
    // The key is a bare address, which a new node may get after an old one is destroyed. Then the
    // stored reference no longer matches, and the old node's listeners are cleared.
    if (entry.node.lock().get() != &node) {
        entry.event.clear();
        entry.node = weakFrom(node);
    }
    return entry.event.listen(std::move(listener));
}

TargetJoint Physics::newTargetJoint(const Node& node, Vec2 anchor, const TargetJointSettings& settings) {
    // Box2D fixes the point of grip from the target and the body's place at creation, so the body
    // must first be where its node is.
    followNodes();
    const Body* body = bodyOf(node);
    if (!body) return {};
    b2MouseJointDef definition;
    definition.bodyA = ground_;
    definition.bodyB = body->body.get();
    definition.target = toMetres(anchor);
    auto& state = joints_.emplace_back(std::make_shared<TargetJoint::State>());
    state->joint = static_cast<b2MouseJoint*>(world_->CreateJoint(&definition));
    state->settings = settings;
    apply(*state->joint, settings);
    // A sleeping body would not be pulled until something else woke it.
    body->body->SetAwake(true);
    return TargetJoint(state);
}

std::vector<NodePtr> Physics::queryPoint(Vec2 point) {
    followNodes();
    std::vector<NodePtr> nodes;
    for (const auto& body : bodies_) {
        // After `followNodes()` the bodies left have live nodes, so the lock gives no null. A body
        // adds its node once, however many of its fixtures hold the point.
        if (holds(*body->body, toMetres(point))) nodes.push_back(body->node.lock());
    }
    return nodes;
}

std::vector<std::vector<Vec2>> Physics::shapeOutlines() {
    constexpr int kCircleSides = 16;
    followNodes();
    std::vector<std::vector<Vec2>> outlines;
    for (const auto& body : bodies_) {
        const NodePtr node = body->liveNode();
        // Body positions are in the space of the node's parent, so without one there is nothing to
        // convert through.
        if (!node || node->parent() == nullptr) continue;
        const auto toContent = [&](b2Vec2 local) {
            return node->parent()->localToContent(toUnits(body->body->GetWorldPoint(local)));
        };
        for (const b2Fixture* fixture = body->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            std::vector<Vec2>& outline = outlines.emplace_back();
            if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(fixture->GetShape())) {
                for (int vertex = 0; vertex < polygon->m_count; ++vertex) {
                    outline.push_back(toContent(polygon->m_vertices[vertex]));
                }
            } else if (const auto* circle = dynamic_cast<const b2CircleShape*>(fixture->GetShape())) {
                // Sixteen points, 22.5 degrees apart: side 4 gives 90 degrees, the point (0,
                // radius) from the centre.
                for (int side = 0; side < kCircleSides; ++side) {
                    const double angle = 2 * std::numbers::pi * side / kCircleSides;
                    outline.push_back(toContent(
                        circle->m_p + b2Vec2(static_cast<float>(circle->m_radius * std::cos(angle)),
                                             static_cast<float>(circle->m_radius * std::sin(angle)))));
                }
            }
        }
    }
    return outlines;
}

void Physics::advance(double elapsed) {
    if (!running_) return;
    followNodes();
    world_->Step(static_cast<float>(elapsed / 1000), kVelocityIterations, kPositionIterations);
    // By index, because a node's `setPosition` may add or remove bodies.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Body& body = *bodies_[i];
        // The node is looked up anew for each body, as the setters of earlier nodes may have
        // removed it. Static bodies are not moved by the step, so their nodes are left alone.
        const NodePtr node = body.body->GetType() == b2_staticBody ? nullptr : body.liveNode();
        if (!node) continue;
        // Noted before the node is told, so that `followNodes()` sees no difference next time. If
        // the node settles elsewhere, that counts as a move by the game.
        body.position = toUnits(body.body->GetPosition());
        body.rotation = toDegrees(body.body->GetAngle());
        node->setRotation(body.rotation);
        node->setPosition(body.position);
    }
    deliverCollisions();
}

void Physics::deliverCollisions() {
    std::erase_if(collisionListeners_, [](const auto& entry) { return entry.second.node.expired(); });
    std::erase_if(joints_, [](const auto& joint) { return joint->joint == nullptr; });
    // Takes the queue whole: contacts that end because a listener removes a body join the new
    // queue and wait for the next delivery.
    const auto pending = std::exchange(contacts_->pending, {});
    const auto tell = [this](const std::weak_ptr<Node>& to, const std::weak_ptr<Node>& other,
                             CollisionPhase phase) {
        const NodePtr node = to.lock();
        if (!node || node->isRemoved()) return;
        const auto found = collisionListeners_.find(node.get());
        if (found == collisionListeners_.end() || found->second.node.lock() != node) return;
        found->second.event.dispatchGuarded(faults_, Collision{.phase = phase, .other = other.lock()});
    };
    // Both sides are told, each with the other. A node that the first listener removes is skipped,
    // and `other` is null if that node has been destroyed.
    for (const auto& contact : pending) {
        tell(contact.first, contact.second, contact.phase);
        tell(contact.second, contact.first, contact.phase);
    }
}

void Physics::followNodes() {
    bool anyGone = false;
    for (auto& body : bodies_) {
        const NodePtr node = body->liveNode();
        if (!node) {
            body->body.reset();
            anyGone = true;
        } else if (node->position() != body->position || node->rotation() != body->rotation) {
            body->position = node->position();
            body->rotation = node->rotation();
            // Moves the body without changing its velocity. It is then woken, since a sleeping one
            // would hang where it was put.
            body->body->SetTransform(toMetres(body->position), static_cast<float>(toRadians(body->rotation)));
            body->body->SetAwake(true);
        }
    }
    if (anyGone) std::erase_if(bodies_, [](const auto& body) { return !body->body; });
}

}  // namespace engine
