/*
 * Checks a group that passes writes to its own position on to its children and their physics
 * bodies, while the group itself stays at the origin on the screen. The test writes x or y,
 * directly or through a tween, and compares the position the group reports with where the children
 * and the group really are.
 */
#include "qzkivolibrary/kits/QZPhysicsGroup.hpp"

#include <gmock/gmock.h>

#include "engine/Engine.hpp"
#include "engine/display/NodeTween.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;

class QZPhysicsGroupTest : public LibraryFixture {
protected:
    std::shared_ptr<engine::Group> ball(engine::Group& group, Vec2 at) {
        auto made = group.add<engine::Group>();
        made->setPosition(at);
        const engine::Fixture round{.radius = 10};
        engine().physics.addBody(*made, engine::BodyType::Dynamic, std::span(&round, 1));
        return made;
    }
};

TEST_F(QZPhysicsGroupTest, WritingItsPositionMovesTheChildrenAndTheirBodiesWhileItStaysPut) {
    const auto group = QZPhysicsGroup::newGroup(engine().display);
    engine().display.stage().insert(group);
    const auto first = ball(*group, {0, 0});
    const auto second = ball(*group, {50, 20});
    group->setX(100);
    EXPECT_EQ(first->position(), (Vec2{100, 0}));
    EXPECT_EQ(second->position(), (Vec2{150, 20}));
    group->setX(40);
    EXPECT_EQ(first->x(), 40) << "60 back";
    EXPECT_EQ(group->x(), 40);
    EXPECT_EQ(group->localToContent(), (Vec2{0, 0})) << "really still at the origin";

    const auto late = ball(*group, {10, 10});
    // The new child took no part in the earlier moves to x 40, so only the step from y 0 to -30
    // reaches it: (10, 10) becomes (10, -20).
    group->setY(-30);
    EXPECT_EQ(late->position(), (Vec2{10, -20})) << "moved by the difference only";
    EXPECT_EQ(first->position(), (Vec2{40, -30}));
    EXPECT_EQ(group->position(), (Vec2{40, -30}));
    EXPECT_THAT(engine().physics.queryPoint({40, -30}), testing::ElementsAre(first)) << "the body went along";

    // The world steps on from where the group put them; a tween drives the group like any node.
    engine().physics.start();
    advance(500);
    EXPECT_GT(first->y(), -30) << "falling";
    const double fallen = first->y();
    const engine::Tween tween =
        engine().tweens.start(*group, engine::tracksTo(*group, {.x = 140}), {.time = 100});
    // With the world paused the child stops falling, so its y can be compared exactly while the
    // tween takes the group from x 40 to 140 and the child's x along by 100.
    engine().physics.pause();
    advance(200);
    EXPECT_EQ(group->x(), 140);
    EXPECT_NEAR(first->x(), 140, 1e-3);  // the world keeps positions in floats
    EXPECT_EQ(first->y(), fallen);
    EXPECT_EQ(group->localToContent(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace qz::test
