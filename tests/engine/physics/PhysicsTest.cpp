/*
 * Builds bodies on the nodes of one group and checks that nodes and physics agree in queries,
 * falls, overlaps and joints. Bodies stand still until start is called; after that a step of the
 * engine moves them and their nodes, while a position set on a node moves its body. Overlaps are
 * told to listeners once the step is over. Removing a node takes its body along, with its overlaps
 * and joints.
 */
#include "engine/physics/Physics.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/EngineFixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

struct PhysicsTest : support::EngineFixture {
    NodePtr add(Vec2 position, BodyType type, const std::vector<Fixture>& fixtures,
                const BodySettings& settings = {}) {
        const auto node = world->add<Group>();
        // The body is added before the node is placed, so the tests also rely on a body following
        // its node.
        physics.addBody(*node, type, fixtures, settings);
        node->setPosition(position);
        return node;
    }

    Physics& physics = engine.physics;
    GroupPtr world = display.create<Group>();
};

TEST_F(PhysicsTest, SensorsThatCollideWithNothingAreFoundWhereTheirNodeIsNow) {
    const Fixture triangle{.isSensor = true, .filter = {0, 0, 0}, .shape = {{0, 0}, {40, 0}, {0, 40}}};
    const NodePtr first = add({100, 100}, BodyType::Static, {triangle, triangle});
    const NodePtr second = add({110, 100}, BodyType::Static, {triangle});
    world->setPosition({-500, 70});
    // Points are measured as the nodes' own positions are, and the shift of the group does not
    // count. (115, 105) lies 15, 5 into the first triangle and 5, 5 into the second; the first is
    // listed once despite its two fixtures.
    EXPECT_THAT(physics.queryPoint({115, 105}), ElementsAre(first, second));
    // This is 35, 35 from the first corner: within the box round the triangle but beyond its
    // slanted side.
    EXPECT_THAT(physics.queryPoint({135, 135}), IsEmpty());

    // Half a turn puts the triangle up and left of (100, 100), and the query sees it without a
    // step between.
    first->setRotation(180);
    EXPECT_THAT(physics.queryPoint({95, 95}), ElementsAre(first));
    world->removeSelf();
    EXPECT_THAT(physics.queryPoint({95, 95}), IsEmpty());
}

TEST_F(PhysicsTest, BadPolygonsDoNotReachTheSolver) {
    EXPECT_THROW(add({}, BodyType::Static, {{.shape = {{0, 0}, {1, 1}}}}), std::invalid_argument);
    // Points in one line and a sliver 0.01 wide raise no exception, unlike the shape of two points
    // above.
    add({}, BodyType::Static,
        {{.shape = {{0, 0}, {5, 5}, {10, 10}}}, {.shape = {{0, 0}, {0.01, 0}, {0, 50}}}});
    EXPECT_THAT(physics.queryPoint({1, 0}), IsEmpty());
}

TEST_F(PhysicsTest, ADynamicBodyFallsOntoAStaticOneOnceStarted) {
    add({0, 100}, BodyType::Static, {{.shape = {{-50, 0}, {50, 0}, {50, 10}, {-50, 10}}}});
    const NodePtr ball = add({0, 0}, BodyType::Dynamic, {{.radius = 10}});
    engine.stepFor(500);
    EXPECT_EQ(ball->y(), 0);
    physics.start();
    engine.stepFor(2000);
    // The floor's top is at 100 and the radius is 10, so the centre rests at 90.
    EXPECT_NEAR(ball->y(), 90, 0.5);
}

const Fixture kSquareSensor{.isSensor = true, .shape = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}};

TEST_F(PhysicsTest, OverlapsAreToldToEachNodeAfterTheStepAndEndWhenABodyGoes) {
    physics.start();
    const NodePtr slot = add({100, 0}, BodyType::Static, {kSquareSensor});
    const NodePtr piece = add({0, 0}, BodyType::Dynamic, {kSquareSensor}, {.gravityScale = 0});
    std::vector<std::string> told;
    const auto note = [&](std::string who) {
        return [&told, who](const Collision& collision) {
            told.push_back(who + (collision.phase == CollisionPhase::Began ? " began" : " ended"));
        };
    };
    Handle pieceListener = physics.listenCollisions(*piece, note("piece"));
    Handle slotListener = physics.listenCollisions(*slot, [&](const Collision& collision) {
        EXPECT_EQ(collision.other, piece);
        // Safe here: the step is over.
        if (collision.phase == CollisionPhase::Began) add({300, 0}, BodyType::Dynamic, {kSquareSensor});
        note("slot")(collision);
    });
    engine.step();
    EXPECT_THAT(told, IsEmpty());
    // Now it reaches from 85 to 105 and overlaps the slot's 90 to 110.
    piece->setPosition({95, 0});  // moving a node moves its body
    engine.step();
    EXPECT_THAT(told, UnorderedElementsAre("piece began", "slot began"));
    told.clear();
    engine.stepFor(500);
    EXPECT_THAT(told, IsEmpty()) << "a sensor does not push";
    EXPECT_NEAR(piece->x(), 95, 1e-3);
    EXPECT_NEAR(piece->y(), 0, 1e-3);

    // The overlap ends with it, but the removed node itself hears nothing.
    slot->removeSelf();
    engine.step();
    EXPECT_THAT(told, ElementsAre("piece ended"));
}

TEST_F(PhysicsTest, ATargetJointPullsItsBodyAlongAndEndsWithIt) {
    physics.start();
    const NodePtr piece = add({0, 0}, BodyType::Dynamic, {kSquareSensor},
                              {.gravityScale = 0, .fixedRotation = true, .linearDamping = 22});
    EXPECT_EQ(physics.velocity(*piece), (Vec2{0, 0}));
    EXPECT_EQ(physics.velocity(*world), std::nullopt);
    TargetJoint joint =
        physics.newTargetJoint(*piece, {0, 0}, {.maxForce = 1e6, .frequency = 10000, .dampingRatio = 1});
    ASSERT_TRUE(joint);
    joint.setTarget({120, -60});
    EXPECT_EQ(joint.target(), (Vec2{120, -60}));
    engine.step();
    const Vec2 velocity = *physics.velocity(*piece);
    EXPECT_GT(velocity.x, 100) << "in content units a second";
    // The target lies at (120, -60), so the speed upwards is half the speed to the right.
    EXPECT_NEAR(velocity.y, -velocity.x / 2, 1);
    engine.stepFor(1000);
    EXPECT_NEAR(piece->x(), 120, 0.5);
    EXPECT_NEAR(piece->y(), -60, 0.5);
    EXPECT_EQ(piece->rotation(), 0);

    // Weak now: the body barely moves towards a far target before the joint goes.
    joint.configure({.maxForce = 0.001});
    joint.setTarget({500, -60});
    engine.stepFor(100);
    EXPECT_NEAR(piece->x(), 120, 1);
    ASSERT_TRUE(joint.settings());
    EXPECT_EQ(joint.settings()->maxForce, 0.001);

    piece->removeSelf();
    engine.step();
    EXPECT_FALSE(joint) << "it went with its body";
    // A joint whose body is gone takes this call without effect.
    joint.setTarget({0, 0});
    EXPECT_EQ(joint.target(), std::nullopt);
    EXPECT_FALSE(physics.newTargetJoint(*world, {}, {})) << "a node without a body";
}

TEST_F(PhysicsTest, DroppingAJointLetsItsBodyGo) {
    physics.start();
    const NodePtr piece =
        add({0, 0}, BodyType::Dynamic, {kSquareSensor}, {.gravityScale = 0, .linearDamping = 22});
    // A soft joint, so the body is still far from 1000 when it is let go; the limit of 500 below
    // then tells coasting from a pull that goes on.
    TargetJoint joint = physics.newTargetJoint(*piece, {0, 0}, {.maxForce = 1e6, .frequency = 1});
    joint.setTarget({1000, 0});
    engine.stepFor(50);
    EXPECT_GT(piece->x(), 0);
    joint.reset();
    engine.stepFor(1000);
    EXPECT_LT(piece->x(), 500) << "only its speed carried it on, against the damping";
    EXPECT_LT(physics.velocity(*piece)->length(), 1);
}

}  // namespace
}  // namespace engine
