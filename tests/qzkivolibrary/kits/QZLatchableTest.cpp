/*
 * Drags QZLatchable pieces over Slot targets in a stepping physics world and checks which latch a
 * piece takes, how it travels there and when its hooks run. Overlap between piece and slot drives
 * the hover hooks and the counts kept for accepted latches. A drop picks a latch and calls onLatch
 * at once; a joint then pulls the piece, and onDidLatch follows when it has arrived or the checks
 * run out. The hooks write to the shared log, so takeLog() gives their whole order. Pieces move as
 * the world steps, so tests advance time after a touch.
 */
#include "qzkivolibrary/kits/QZLatchable.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/QZObjectListeners.hpp"
#include "support/RecordingSinks.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::HasSubstr;

/// A target of 40 by 40 that latchables notice.
class Slot final : public engine::Rect, public Latch {
public:
    Slot(engine::Display& display, std::string slotName)
        : Rect(display, engine::Size{40, 40}), name(std::move(slotName)) {}
    std::string name;
};

/// Pieces of 40 by 40 that take "red" slots, on a world that really steps.
class QZLatchableTest : public TouchFixture {
protected:
    void SetUp() override {
        engine().physics.start();
        world = display().stage().add<engine::Group>();
    }
    std::shared_ptr<Slot> slot(std::string name, Vec2 at, std::string type = "red", bool full = false) {
        auto made = world->add<Slot>(name);
        made->latchType = std::move(type);
        made->latchFull = full;
        made->setPosition(at);
        // A sensor reports overlap without pushing the piece away, and its half size of 20 matches
        // the 40 by 40 rectangle.
        const engine::Fixture square{.isSensor = true, .shape = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}};
        engine().physics.addBody(*made, engine::BodyType::Static, std::span(&square, 1));
        return made;
    }
    // dynamic_cast gives null for a null latch as well as for another kind of node, so both read
    // "nothing"; onLatch passes a pointer and so needs this.
    static std::string nameOf(const engine::Node* latch) {
        const auto* found = dynamic_cast<const Slot*>(latch);
        return found ? found->name : "nothing";
    }
    // Size, accepted type and hooks are overwritten whatever the caller passed; customBuilder and
    // jointConfigurer go through untouched. The controls are switched on after gameObject_start(),
    // which by itself leaves them off.
    std::shared_ptr<QZLatchable> piece(Vec2 at, LatchableConfig settings = {}) {
        settings.width = settings.height = 40;
        settings.latchesTo = {"red"};
        settings.onHoverLatch = [this](QZLatchable&, engine::Node& latch) {
            log.push_back("hover " + nameOf(&latch));
        };
        settings.onUnhoverLatch = [this](QZLatchable&, engine::Node& latch) {
            log.push_back("unhover " + nameOf(&latch));
        };
        settings.onLatch = [this](QZLatchable&, engine::Node* latch) {
            log.push_back("latch " + nameOf(latch));
        };
        settings.onDidLatch = [this](QZLatchable&, engine::Node* latch) {
            log.push_back("did latch " + nameOf(latch));
        };
        auto made = QZLatchable::create(core(), std::move(settings));
        made->setPosition(at);
        world->insert(made);
        made->gameObject_start();
        made->setLatchControlsActive(true);
        return made;
    }
    /// A finger that takes a second and a half, and waits a little over the goal before it lifts.
    void dragPiece(Vec2 from, Vec2 to, engine::TouchId id = 0) {
        press(from, id);
        for (int move = 1; move <= 30; ++move) {
            // The difference is multiplied before it is divided, so a step is a real fraction of
            // the way; move / 30 on its own would be 0 in integers until the last move.
            moveTo(from + (to - from) * move / 30, id);
            advance(50);
        }
        lift(to, id);
    }
    static void expectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.5) << fmt::format("({}, {})", actual.x, actual.y);
        EXPECT_NEAR(actual.y, expected.y, 0.5) << fmt::format("({}, {})", actual.x, actual.y);
    }

    std::shared_ptr<engine::Group> world;
};

TEST_F(QZLatchableTest, DroppedOverSeveralLatchesItTravelsToTheNearestThatIsFreeAndAccepted) {
    // Met one after another on the way; at the drop, the full one is nearest, then "near", then "far".
    const auto far = slot("far", {322, 100});
    // Sums of the distances along the axes from the drop at (300, 100): full 8, blue 3 + 10 = 13,
    // near 10 + 10 = 20, far 22.
    const auto near = slot("near", {290, 110});
    const auto blue = slot("blue", {303, 90}, "blue");
    const auto full = slot("full", {308, 100}, "red", true);
    const auto latchable = piece({100, 100});
    dragPiece({100, 100}, {300, 100});
    // The drop itself moves nothing: onLatch has run and the drag joint has given way to the latch
    // joint, but the piece is still where the finger left it.
    expectNear(latchable->position(), {300, 100});
    EXPECT_THAT(takeLog(), ElementsAre("hover near", "hover blue", "hover full", "hover far", "latch near"))
        << "the blue one is hovered but never counted; the full one is counted but never chosen";
    EXPECT_EQ(latchable->latchReferenceCount(*blue), 0);
    EXPECT_EQ(latchable->latchReferenceCount(*full), 1);
    EXPECT_EQ(latchable->currentLatch(), near);
    EXPECT_FALSE(latchable->dragJoint());
    EXPECT_TRUE(latchable->latchJoint());

    advance(500);
    expectNear(latchable->position(), {290, 110});
    EXPECT_THAT(takeLog(), ElementsAre("did latch near"));
    EXPECT_TRUE(latchable->latchJoint()) << "it holds the piece on its latch";

    // The full latch is forgotten although the piece at (290, 110) still overlaps it, 18 across
    // and 10 down; far overlaps too and, being free, keeps its count.
    latchable->cleanLatches();
    EXPECT_EQ(latchable->latchReferenceCount(*full), 0);
    EXPECT_EQ(latchable->latchReferenceCount(*near), 1) << "the current latch stays";
    EXPECT_EQ(latchable->latchReferenceCount(*far), 1);
    std::vector<std::pair<std::string, int>> counted;
    for (const auto& [latch, count] : latchable->latches())
        counted.emplace_back(nameOf(latch.lock().get()), count);
    EXPECT_THAT(counted, testing::UnorderedElementsAre(std::pair<std::string, int>{"near", 1},
                                                       std::pair<std::string, int>{"far", 1}))
        << "only latches still counted are listed";
}

TEST_F(QZLatchableTest, TheBaseIsAnInvisibleRectangleThatStillTakesTouches) {
    // Neither inserted nor started: the rectangle is there as soon as create() returns.
    const auto latchable =
        QZLatchable::create(core(), {.width = 30, .height = 20, .offsetX = 5, .offsetY = -4});
    EXPECT_FALSE(latchable->baseRect().isVisible());
    EXPECT_TRUE(latchable->baseRect().isHitTestable());
    EXPECT_EQ(latchable->baseRect().contentBounds().width(), 30);
    EXPECT_EQ(latchable->baseRect().contentBounds().height(), 20);
    EXPECT_EQ(latchable->baseRect().position(), (Vec2{5, -4}));
    EXPECT_EQ(latchable->basePoint(), (Vec2{5, -4})) << "its centre is the base point";
}

TEST_F(QZLatchableTest, DroppedOverNothingItGoesBackToItsLatchOrStaysWhereItIs) {
    const auto home = slot("home", {100, 100});
    const auto latchable = piece({100, 100});
    latchable->setLatchControlsActive(false);
    latchable->latchTo(home.get());
    EXPECT_EQ(latchable->currentLatch(), home) << "inactive, it only records the latch";
    EXPECT_FALSE(latchable->latchJoint());
    latchable->setLatchControlsActive(true);
    advance(50);
    (void)takeLog();

    dragPiece({100, 100}, {250, 200});
    // No latch lies under the drop, so the piece goes back to the current one: onLatch runs for
    // home again although home never stopped being its latch.
    EXPECT_THAT(takeLog(), ElementsAre("unhover home", "latch home"));
    press({250, 200});
    EXPECT_EQ(latchable->isFocused(), std::nullopt) << "a travelling piece cannot be grabbed";
    lift({250, 200});
    advance(500);
    expectNear(latchable->position(), {100, 100});
    EXPECT_THAT(takeLog(), ElementsAre("hover home", "did latch home"));

    const auto loose = piece({300, 200});
    dragPiece({300, 200}, {400, 250});
    advance(500);
    expectNear(loose->position(), {400, 250});
    EXPECT_THAT(takeLog(), testing::IsEmpty()) << "nothing to latch to, and no hook";
}

TEST_F(QZLatchableTest, ASecondFingerTakesTheDragOverAndDeactivatingLetsGo) {
    const auto latchable = piece({100, 100});
    press({100, 100}, 1);
    moveTo({120, 100}, 1);
    advance(100);
    // The piece is at (120, 100), so the second finger holds it 5 right of and 5 below its centre;
    // that offset is kept, and a finger at (160, 150) puts the centre at (155, 145).
    press({125, 105}, 2);
    EXPECT_EQ(latchable->isFocused(), 2);
    moveTo({200, 105}, 1);  // the first finger has nothing to say any more
    moveTo({160, 150}, 2);
    advance(200);
    expectNear(latchable->position(), {155, 145});

    // The finger is now about 100 ahead of the piece, and no step runs before the joint is gone; a
    // remaining pull would carry the piece far more than 20.
    moveTo({260, 150}, 2);
    latchable->setLatchControlsActive(false);
    EXPECT_FALSE(latchable->dragJoint());
    EXPECT_EQ(latchable->isFocused(), std::nullopt);
    const Vec2 stopped = latchable->position();
    advance(500);
    EXPECT_LT(latchable->x() - stopped.x, 20) << "nothing pulls it towards the finger";
    lift({260, 150}, 2);
    lift({200, 105}, 1);
}

TEST_F(QZLatchableTest, ATravelThatNeverRestsEndsAtTheEleventhCheck) {
    const auto home = slot("home", {300, 100});
    LatchableConfig swinging;
    // Its own body, undamped, and a loose spring: it swings round the latch for ever.
    swinging.customBuilder = [this](QZLatchable& latchable) {
        const engine::Fixture square{.isSensor = true, .shape = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}};
        engine().physics.addBody(latchable, engine::BodyType::Dynamic, std::span(&square, 1),
                                 {.gravityScale = 0, .fixedRotation = true});
    };
    // A huge force limit leaves the spring in charge, and a damping ratio of 0 keeps the swing
    // from dying down, so the piece does not come to rest by itself.
    swinging.jointConfigurer = [](engine::TargetJoint& joint) {
        joint.configure({.maxForce = 1000000, .frequency = 2, .dampingRatio = 0});
    };
    const auto latchable = piece({100, 100}, std::move(swinging));
    latchable->latchTo(home.get());
    EXPECT_THAT(takeLog(), ElementsAre("latch home"));
    // Counts frames slow enough to pass for rest; staying under 3 shows that the end came from the
    // number of checks and not from a piece that had settled.
    double stillFrames = 0;
    const auto done = [&] { return std::ranges::find(log, "did latch home") != log.end(); };
    int frames = 0;
    for (; frames < 600 && !done(); ++frames) {
        step();
        const Vec2 velocity = engine().physics.velocity(*latchable).value_or(Vec2{});
        if (std::abs(velocity.x) + std::abs(velocity.y) < 1) ++stillFrames;
    }
    EXPECT_TRUE(done());
    // Eleven checks of this swing take 73 frames (five would end it after 31).
    EXPECT_NEAR(frames, 73, 3);
    EXPECT_GT(std::abs(engine().physics.velocity(*latchable)->x), 1) << "still swinging";
    EXPECT_LT(stillFrames, 3);
}

TEST_F(QZLatchableTest, TheNearestLatchIsTheOneOfTheSmallestSumOfItsDistancesAlongTheAxes) {
    // 15 along x; 9 along each axis, which is nearer in a straight line but farther in the sum.
    const auto straight = slot("straight", {315, 100});
    // In a straight line this one is at 12.7 against 15, in the sum at 18 against 15.
    const auto diagonal = slot("diagonal", {309, 109});
    const auto latchable = piece({100, 100});
    dragPiece({100, 100}, {300, 100});
    EXPECT_EQ(latchable->currentLatch(), straight);
    advance(500);
    EXPECT_THAT(takeLog(), testing::Contains("did latch straight"));
}

TEST_F(QZLatchableTest, StoppingCancelsTheTravelAndTheDeprecatedStartSaysSo) {
    const auto home = slot("home", {300, 100});
    const auto latchable = piece({100, 100});
    latchable->latchTo(home.get());
    // The stop comes before any step, while the travel is still pending; it drops the joint and
    // the controls, and the second that follows must not bring onDidLatch.
    latchable->gameObject_stop();
    advance(1000);
    EXPECT_THAT(takeLog(), ElementsAre("latch home")) << "no did-latch";
    EXPECT_FALSE(latchable->latchControlsActive());
    EXPECT_FALSE(latchable->latchJoint());

    latchable->gameObject_start();
    EXPECT_FALSE(latchable->latchControlsActive()) << "a plain start leaves the controls off";
    latchable->gameObject_stop();
    // Without the debug setting the deprecated flag still works but prints nothing.
    const std::string quiet = printedBy([&] { latchable->gameObject_start(true); });
    EXPECT_TRUE(latchable->latchControlsActive());
    EXPECT_EQ(quiet, "");
}

class QZLatchableDebugTest : public QZLatchableTest {
protected:
    // googletest runs the constructor before SetUp(), so the setting is in place before a test
    // makes a piece.
    QZLatchableDebugTest() { config.configQZ.debug = true; }
};

TEST_F(QZLatchableDebugTest, TheDeprecatedStartWarnsWithWhereItWasCalled) {
    const auto latchable = piece({100, 100});
    latchable->gameObject_stop();
    const std::string warned = printedBy([&] { latchable->gameObject_start(true); });
    EXPECT_THAT(warned,
                HasSubstr("QZLatchable : WARNING : DEPRECATED - passing the 'active' flag in QZLatchable "
                          "gameObject_start is deprecated. Always set the active status with "
                          "setLatchControlsActive(true) or setLatchControlsActive(false) instead.\n"));
    EXPECT_THAT(warned, HasSubstr("QZLatchable.cpp"));
    EXPECT_TRUE(latchable->latchControlsActive());
}

TEST_F(QZLatchableTest, RestingOnItsLatchItEndsItsTravelOnTheNextFrame) {
    // These are fractions that the physics world may not hold exactly: a travel that waited for
    // equal coordinates might not end.
    const auto home = slot("home", {200.3, 150.7});
    const auto latchable = piece({100, 100});
    dragPiece({100, 100}, {200.3, 150.7});
    advance(1000);
    EXPECT_THAT(takeLog(), ElementsAre("hover home", "latch home", "did latch home"));
    // Pulled onto its latch by the physics world, it is there as nearly as the world's numbers allow.
    latchable->latchTo(home.get());
    step();
    EXPECT_THAT(takeLog(), ElementsAre("latch home", "did latch home")) << "no travel check 30 ms on";

    // Its touches are its own, and the inspection of listeners sees it as the object that it is.
    EXPECT_TRUE(QZObjectListeners{}.isListenerOnObject(*latchable, QZObjectListeners::kTouch,
                                                       std::shared_ptr<const void>(latchable)));
}

// True when the call compiles with a Flag. int, double and pointers convert to bool without a
// cast, so a plain bool parameter would accept them and break the second assertion below; such a
// change of signature shows up as a compile error, not as a failed test.
template <class Flag>
concept StartsWith = requires(QZLatchable& latchable, Flag flag) {
    latchable.gameObject_start(flag);
};
static_assert(StartsWith<bool>);
static_assert(!StartsWith<int> && !StartsWith<double> && !StartsWith<const char*>,
              "only a flag says whether the controls start active");

}  // namespace
}  // namespace qz::test
