/*
 * Drives the first tween layer and its controls with the fixture's clock, and reads the outcome
 * from the node's position and alpha and from a log filled by onCancel callbacks. The layer
 * registers tweens so that cancelAll can reach them, but does not keep them alive; whoever holds
 * the returned pointer does. The controls, by contrast, hold on to the tweens they are given,
 * under an id or an index.
 */
#include "qzkivolibrary/old/QZTransitionV1.hpp"

#include <gmock/gmock.h>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/time/TransitionControls.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using old::v1::QZTransition;
using old::v1::TransitionControls;
using testing::ElementsAre;

// The first controls can neither pause nor resume their tweens.
template <class Controls>
concept Pauses = requires(Controls controls) {
    controls.pauseAllTransitions();
    controls.resumeAllTransitions();
};
static_assert(Pauses<qz::TransitionControls> && !Pauses<TransitionControls>);

struct QZTransitionV1Test : LibraryFixture {
    // The callback captures the fixture and appends to log, so the order of the entries is the
    // order of cancellation.
    std::function<void()> noting(std::string what) {
        return [this, what = std::move(what)] { log.push_back(what); };
    }

    std::vector<std::string> log;
    std::shared_ptr<QZTransition> layer =
        library().modules.require<QZTransition>("qzkivolibrary.QZTransition-v1");
    engine::NodePtr node = engine().display.create<engine::Rect>(engine::Size{10, 10});
};

TEST_F(QZTransitionV1Test, CancelAllReachesEveryRegisteredTweenTheLibrarysOwnIncluded) {
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer, library().modules.require<QZTransition>("old.QZTransition-v1"));

    const auto mine = layer->transitionTo(*node, {.x = 100}, {.onCancel = noting("mine")});
    // The final false keeps this tween out of the registry, so cancelAll passes it by.
    const auto kept =
        layer->transitionTo(*node, {.y = 100}, {.time = 100, .onCancel = noting("kept")}, false);
    // Started through the current layer, which knows nothing of this one.
    qz::TransitionControls current(engine());
    current.transitionTo(*node, {.alpha = 0}, {.onCancel = noting("library")});
    // Counts mine and the tween of the current controls; kept is left out.
    EXPECT_EQ(layer->registered(), 2U);

    advance(50);
    layer->cancelAll();
    EXPECT_THAT(log, ElementsAre("mine", "library"));
    const double x = node->x();
    advance(200);
    EXPECT_EQ(node->x(), x);
    EXPECT_EQ(node->y(), 100) << "the unregistered tween ran to its end";
    EXPECT_EQ(layer->registered(), 0U) << "nothing kept once the tweens have gone";
}

TEST_F(QZTransitionV1Test, ATweenFromValuesIsRegisteredUnlessAskedNotTo) {
    const auto registered = layer->transitionFrom(*node, {.x = 50}, {.onCancel = noting("from")});
    const auto hidden = layer->transitionFrom(*node, {.y = 50}, {.onCancel = noting("hidden")}, false);
    EXPECT_EQ(layer->registered(), 1U);
    layer->cancelAll();
    EXPECT_THAT(log, ElementsAre("from"));
}

TEST_F(QZTransitionV1Test, TheRegistryKeepsNoTweenAlive) {
    { const auto dropped = layer->transitionTo(*node, {.x = 100}); }
    // The returned pointer died at the brace above, and the tween with it, so the node has not
    // moved.
    advance(600);
    EXPECT_EQ(node->x(), 0);
    EXPECT_EQ(layer->registered(), 0U);
    QZTransition::cancel(nullptr);
}

TEST_F(QZTransitionV1Test, DissolveFadesOneNodeOutAndTheOtherIn) {
    engine::NodePtr other = engine().display.create<engine::Rect>(engine::Size{10, 10});
    const auto fade = layer->dissolve(*node, *other, 100, 50);
    EXPECT_EQ(other->alpha(), 0);
    // The fade waits 50 and lasts 100, so at 100 it is halfway and the two alphas add up to 1.
    advance(100);
    EXPECT_GT(node->alpha(), 0);
    EXPECT_LT(node->alpha(), 1);
    EXPECT_NEAR(node->alpha() + other->alpha(), 1, 1e-9);
    // Removed and released in mid-fade: the other half of the dissolve must still run to its end.
    other->removeSelf();
    other.reset();
    advance(100);
    EXPECT_EQ(node->alpha(), 0);
}

TEST_F(QZTransitionV1Test, ControlsKeepTweensByIdOrByTheNextIndex) {
    TransitionControls controls;
    EXPECT_EQ(controls.startTransition(layer->transitionTo(*node, {.x = 10})), 1);
    EXPECT_EQ(controls.startTransition(layer->transitionTo(*node, {.y = 10})), 2);
    EXPECT_EQ(
        controls.startTransition("fade", layer->transitionTo(*node, {.alpha = 0}, {.onCancel = noting("1")})),
        "fade");
    EXPECT_EQ(
        controls.startTransition("fade", layer->transitionTo(*node, {.alpha = 0}, {.onCancel = noting("2")})),
        "fade");
    // Starting under an id already in use cancels the tween that held it.
    EXPECT_THAT(log, ElementsAre("1"));
    controls.cancelTransition("nothing");
    controls.cancelTransition(2);
    EXPECT_EQ(controls.transitions().size(), 2U);

    controls.cancelAllTransitions();
    EXPECT_THAT(log, ElementsAre("1", "2"));
    EXPECT_EQ(controls.transitions().size(), 2U) << "cancelled tweens stay listed";
    // Cancelling 2 by itself took it off the list, so that index is free and comes next, not 3.
    // cancelAllTransitions had removed nothing.
    EXPECT_EQ(controls.startTransition(layer->transitionTo(*node, {.x = 20})), 2);
}

}  // namespace
}  // namespace qz::test
