#include "engine/physics/Physics.hpp"

#include <gmock/gmock.h>

#include "support/EngineFixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PhysicsTest : support::EngineFixture {
    NodePtr add(Vec2 position, BodyType type, const std::vector<Fixture>& fixtures) {
        const auto node = world->add<Group>();
        physics.addBody(*node, type, fixtures);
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
    EXPECT_THAT(physics.queryPoint({115, 105}), ElementsAre(first, second));
    EXPECT_THAT(physics.queryPoint({135, 135}), IsEmpty());

    first->setRotation(180);
    EXPECT_THAT(physics.queryPoint({95, 95}), ElementsAre(first));
    world->removeSelf();
    EXPECT_THAT(physics.queryPoint({95, 95}), IsEmpty());
}

TEST_F(PhysicsTest, BadPolygonsDoNotReachTheSolver) {
    EXPECT_THROW(add({}, BodyType::Static, {{.shape = {{0, 0}, {1, 1}}}}), std::invalid_argument);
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
    EXPECT_NEAR(ball->y(), 90, 0.5);
}

}  // namespace
}  // namespace engine
