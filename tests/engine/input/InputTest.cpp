/*
 * Sends touches into the engine's input and reads back, from a shared log, which listeners heard
 * them and in what order. Nodes write their names into the log, and a listener on the input itself
 * writes "app" when no node has handled the touch. On this rest the tests of hit testing, focus,
 * cancelled touches, taps and changes to the scene during dispatch.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/Shapes.hpp"
#include "support/EngineFixture.hpp"

namespace engine {
namespace {

using enum TouchPhase;

class InputTest : public support::EngineFixture {
protected:
    // Never handles anything, so "app" at the end of a log shows that the touch went through every
    // node it met unhandled.
    InputTest() { input.onTouch.listen(note("app", false)).detach(); }

    // The listener keeps a pointer to the fixture and writes to its log, so it must not be called
    // once the fixture is gone.
    std::function<bool(const TouchEvent&)> note(const std::string& name, bool handles) {
        return [this, name, handles](const TouchEvent&) {
            log += name + ' ';
            return handles;
        };
    }
    std::shared_ptr<Rect> pad(Group& parent, const std::string& name, bool handles,
                              Box box = {0, 0, 100, 100}) {
        auto rect = parent.add<Rect>(box);
        rect->onTouch.listen(note(name, handles)).detach();
        return rect;
    }
    // Clears the log first, so the result holds this touch alone; what a test sends by other means
    // afterwards is added to the same log.
    std::string reached(TouchPhase phase, Vec2 point, TouchId id = 0) {
        log.clear();
        input.touch(id, phase, point);
        return log;
    }

    Input& input = engine.input;
    Group& stage = display.stage();
    std::string log;
};

// The later a sibling is added, the further in front it lies, and a group hears a touch after its
// children. "back" handles the touch, which keeps it from "app".
TEST_F(InputTest, GoesFrontToBackThroughParentsUntilHandled) {
    const auto back = pad(stage, "back", true);
    const auto group = display.create<Group>();
    group->onTouch.listen(note("group", false)).detach();
    pad(*group, "under", false);
    pad(*group, "over", false, {0, 0, 200, 100});

    EXPECT_EQ(reached(Began, {50, 50}), "over under group back ");
    EXPECT_EQ(reached(Moved, {150, 50}), "over group app ");
    EXPECT_EQ(reached(Ended, {250, 50}), "app ");
    EXPECT_EQ(reached(Moved, {50, 50}), "") << "the finger is up";

    pad(display.overlay(), "alert", true);
    // Brings the node to the front of its own siblings only: the overlay still lies before the
    // whole stage.
    back->toFront();
    EXPECT_EQ(reached(Began, {50, 50}), "alert ");
}

TEST_F(InputTest, FirstHitAnswersWhatTheHitTestWouldListFirstAndLooksNoFurther) {
    const auto back = pad(stage, "back", true);
    const auto group = display.create<Group>();
    pad(*group, "under", false);
    const auto over = pad(*group, "over", false, {0, 0, 200, 100});
    const std::vector<const Node*> nodes{back.get(), group.get(), over.get()};
    // The first point lies in all the pads, the second only in "over" and the last in none, where
    // the answer must be null.
    for (const Vec2 point : {Vec2{50, 50}, Vec2{150, 50}, Vec2{250, 50}}) {
        for (const Node* wanted : nodes) {
            std::vector<const Node*> offered;
            const auto is = [&](const Node& node) {
                offered.push_back(&node);
                return &node == wanted;
            };
            const auto all = input.hitTest(point);
            const auto listed =
                std::ranges::find_if(all, [&](const auto& node) { return node.get() == wanted; });
            // A wanted node at index 2 of the full list must have cost exactly three calls of the
            // predicate; one that is not listed costs a call for each node in the list.
            const auto first = input.firstHit(point, is);
            EXPECT_EQ(first.get(), listed == all.end() ? nullptr : listed->get());
            // Only what lies in front of the answer was looked at.
            EXPECT_EQ(std::ssize(offered), first ? listed - all.begin() + 1 : std::ssize(all));
        }
    }
}

TEST_F(InputTest, HitsWhatShowsOrIsMarkedInItsTrueShape) {
    const auto rect = pad(stage, "rect", true);
    const auto hit = [&](Vec2 point) { return !input.hitTest(point).empty(); };
    // Neither full transparency nor hiding leaves anything to hit, until the node is marked as hit
    // testable. The point (0, 100) then shows that the border counts as inside.
    rect->setAlpha(0);
    EXPECT_FALSE(hit({50, 50}));
    rect->setVisible(false);
    rect->setHitTestable(true);
    EXPECT_TRUE(hit({0, 100}));

    // The right edge now runs from (100, 0) to (160, 100). It is at x = 157 where y is 95, so 150
    // is inside, but at x = 103 where y is 5.
    rect->setCornerOffset(Rect::Vertex::BottomRight, {60, 0});
    EXPECT_TRUE(hit({150, 95}));
    EXPECT_FALSE(hit({150, 5}));
    rect->setCornerOffset(Rect::Vertex::BottomRight, {});

    // Turned about its centre (50, 50), the square has its top corner at y = 50 - 70.7 = -20.7,
    // which takes in (50, -15) and leaves out the old corner.
    rect->setRotation(45);
    EXPECT_FALSE(hit({5, 5}));
    EXPECT_TRUE(hit({50, -15}));
    // The mask covers 20 by 20 around the centre, so a point 30 away from it is outside.
    rect->setMask({std::make_shared<Texture>(PixelSize{20, 20}, 1, nullptr)});
    EXPECT_TRUE(hit({50, 50}));
    EXPECT_FALSE(hit({50, 80}));
    rect->setScale(0);
    EXPECT_FALSE(hit({50, 50}));
}

TEST_F(InputTest, FocusPassesLocksPerTouchAndGoesWithItsNode) {
    const auto button = pad(stage, "button", true);
    reached(Began, {50, 50});
    input.setFocus(*button, 0);
    // Covers the button and handles everything, so from here on only focus can bring a touch to
    // the button.
    pad(stage, "lock", true, {0, 0, 480, 320});

    EXPECT_EQ(reached(Began, {50, 50}, 1), "lock ");
    // The touch in focus reaches the button although it ends outside its box.
    EXPECT_EQ(reached(Ended, {300, 300}), "button ");
    EXPECT_EQ(reached(Began, {50, 50}), "lock ") << "the focus ended with its touch";

    // Without an id the focus holds for touches of any id, here for touch 1, which is still down.
    input.setFocus(*button);
    EXPECT_EQ(reached(Moved, {50, 50}, 1), "button ");
    // The test still owns the button, so it is leaving the scene that ends the focus, not being
    // destroyed.
    button->removeSelf();
    EXPECT_EQ(reached(Moved, {50, 50}, 1), "lock ");
}

TEST_F(InputTest, AFingersPressAfterALostReleaseCancelsTheOldTouchAndGoesWhereItLands) {
    // Buttons take the touch that presses them until it ends, as the library's do.
    const auto button = [&](const std::string& name, Box box) {
        auto rect = stage.add<Rect>(box);
        // The listener holds a plain pointer: a shared one, kept by the node's own listener, would
        // keep the node alive for good.
        rect->onTouch
            .listen([this, name, node = rect.get()](const TouchEvent& event) {
                log += name + (event.phase == Began ? "+ " : event.phase == Cancelled ? "x " : ". ");
                if (event.phase == Began) input.setFocus(*node, event.id);
                return true;
            })
            .detach();
    };
    button("old", {0, 0, 100, 100});
    button("new", {200, 0, 300, 100});
    EXPECT_EQ(reached(Began, {50, 50}), "old+ ");
    // The same id begins twice with no end between. The old button must hear the cancellation
    // first, and its focus must not draw the new press to itself.
    EXPECT_EQ(reached(Began, {250, 50}), "oldx new+ ") << "the release in between went astray";
    EXPECT_EQ(reached(Ended, {250, 50}), "new. ");
    EXPECT_EQ(reached(Began, {50, 50}), "old+ ");
}

TEST_F(InputTest, ListenerMayForwardACopyAndRemoveWhatLiesBehind) {
    const auto doomed = pad(stage, "doomed", true);
    const auto far = display.create<Rect>(Box{300, 0, 310, 10});
    far->onTouch
        .listen([&](const TouchEvent& event) {
            log += event.target == far.get() && event.phase == Cancelled ? "far " : "wrong ";
            return true;
        })
        .detach();
    stage.add<Rect>(Box{0, 0, 100, 100})
        ->onTouch
        .listen([&](TouchEvent event) {
            // Both removals happen while the touch is on its way: "doomed" was under the finger,
            // yet must not be reached any more.
            event.target->removeSelf();
            doomed->removeSelf();
            event.phase = Cancelled;
            // Dispatching sets the target of the copy to the node that it is sent to, and keeps
            // the changed phase.
            far->dispatchTouch(event);
            return false;
        })
        .detach();
    EXPECT_EQ(reached(Began, {50, 50}), "far app ");
}

TEST_F(InputTest, OnlyATouchThatStaysPutAndEndsIsATap) {
    int taps = 0;
    // Counts the tap and reports it as handled, as the count is above zero by then.
    pad(stage, "pad", true)->onTap.listen([&](const TapEvent&) { return ++taps > 0; }).detach();
    reached(Began, {50, 50});
    reached(Ended, {53, 50});
    EXPECT_EQ(taps, 1);

    // The touch ends where it began, but having strayed 40 units it is no longer a tap. The 3
    // units before were still allowed.
    reached(Began, {50, 50});
    reached(Moved, {90, 50});
    reached(Ended, {50, 50});
    reached(Began, {50, 50});
    engine.notify(ApplicationEvent::Suspend);
    // One entry is for the press and one for the cancellation, as notify does not clear the log.
    EXPECT_EQ(log, "pad pad ") << "suspending cancels the touch";
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace engine
