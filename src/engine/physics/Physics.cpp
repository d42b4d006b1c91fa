#include "engine/physics/Physics.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/display/Group.hpp"
#include "engine/display/Node.hpp"

namespace engine {
namespace {

constexpr double kUnitsPerMetre = 30;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toMetres(Vec2 point) {
    return {static_cast<float>(point.x / kUnitsPerMetre), static_cast<float>(point.y / kUnitsPerMetre)};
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
    return !(std::abs(doubleArea) > perimeter * b2_linearSlop);
}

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

    std::weak_ptr<Node> node;
    std::unique_ptr<b2Body, Destroy> body;
    // Where node and body last agreed; a difference means that the game has moved the node.
    Vec2 position{};
    double rotation = 0;
};

Physics::Physics() : world_(std::make_unique<b2World>(b2Vec2(0, 9.8F))) {}

Physics::~Physics() = default;

void Physics::setGravity(Vec2 gravity) {
    world_->SetGravity(toMetres(gravity * kUnitsPerMetre));
}

void Physics::addBody(Node& node, BodyType type, std::span<const Fixture> fixtures) {
    if (!sharedFrom(node)) throw std::logic_error("A body needs a node that is fully constructed");
    for (const Fixture& fixture : fixtures) {
        if (const auto count = fixture.shape.size();
            count > 0 && (count < 3 || count > b2_maxPolygonVertices)) {
            throw std::invalid_argument("A fixture's polygon needs 3 to 8 vertices");
        }
    }
    removeBody(node);
    b2BodyDef definition;
    definition.type = toBox2d(type);
    Body& added = bodies_.emplace_back(Body{.node = weakFrom(node)});
    added.body.reset(world_->CreateBody(&definition));
    for (const Fixture& fixture : fixtures) attach(*added.body, fixture);
}

void Physics::removeBody(const Node& node) {
    std::erase_if(bodies_, [&](const Body& body) { return body.node.lock().get() == &node; });
}

std::vector<NodePtr> Physics::queryPoint(Vec2 point) {
    followNodes();
    std::vector<NodePtr> nodes;
    for (const Body& body : bodies_) {
        if (holds(*body.body, toMetres(point))) nodes.push_back(body.node.lock());
    }
    return nodes;
}

std::vector<std::vector<Vec2>> Physics::shapeOutlines() {
    constexpr int kCircleSides = 16;
    followNodes();
    std::vector<std::vector<Vec2>> outlines;
    for (const Body& body : bodies_) {
        const NodePtr node = body.liveNode();
        if (!node || node->parent() == nullptr) continue;
        const auto toContent = [&](b2Vec2 local) {
            const b2Vec2 world = body.body->GetWorldPoint(local);
            return node->parent()->localToContent(Vec2{world.x, world.y} * kUnitsPerMetre);
        };
        for (const b2Fixture* fixture = body.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            std::vector<Vec2>& outline = outlines.emplace_back();
            if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(fixture->GetShape())) {
                for (int vertex = 0; vertex < polygon->m_count; ++vertex) {
                    outline.push_back(toContent(polygon->m_vertices[vertex]));
                }
            } else if (const auto* circle = dynamic_cast<const b2CircleShape*>(fixture->GetShape())) {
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
        Body& body = bodies_[i];
        const NodePtr node = body.body->GetType() == b2_staticBody ? nullptr : body.liveNode();
        if (!node) continue;
        body.position = Vec2{body.body->GetPosition().x, body.body->GetPosition().y} * kUnitsPerMetre;
        body.rotation = toDegrees(body.body->GetAngle());
        node->setRotation(body.rotation);
        node->setPosition(body.position);
    }
}

void Physics::followNodes() {
    bool anyGone = false;
    for (Body& body : bodies_) {
        const NodePtr node = body.liveNode();
        if (!node) {
            body.body.reset();
            anyGone = true;
        } else if (node->position() != body.position || node->rotation() != body.rotation) {
            body.position = node->position();
            body.rotation = node->rotation();
            body.body->SetTransform(toMetres(body.position), static_cast<float>(toRadians(body.rotation)));
            body.body->SetAwake(true);
        }
    }
    if (anyGone) std::erase_if(bodies_, [](const Body& body) { return !body.body; });
}

}  // namespace engine
