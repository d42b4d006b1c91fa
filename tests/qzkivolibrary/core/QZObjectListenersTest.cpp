/*
 * Checks the listeners attached to a display node by event name, which may be plain functions or
 * objects that handle the event by a method. The tests add both kinds to one button, ask what is
 * registered, and then send touches through the fixture to see who hears them. A subscription
 * returned by an add keeps a listener going until it is reset, and an object's listener also ends
 * when the object dies.
 */
#include "qzkivolibrary/core/QZObjectListeners.hpp"

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/kits/QZSwipe.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

/// Listens to touches by a method of its own, and keeps the phases it heard.
struct TouchRecorder final : NodeEventHandler {
    bool touch(const engine::TouchEvent& event) override {
        phases.push_back(event.phase);
        // Answering true claims the touch, so nodes behind this one do not hear it.
        return true;
    }
    std::vector<engine::TouchPhase> phases;
};

// Provides one button at (200, 150), the point that the tests press and tap, so a touch there
// meets the button before anything behind it.
class QZObjectListenersTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        button = display().create<engine::Rect>(engine::Size{100, 100});
        button->setPosition({200, 150});
    }

    // The argument type of the std::function tells which kind of event the listener is for. The
    // tests also use this one as a mismatch for "tap".
    static QZObjectListeners::Function touchFunction() {
        return std::function<bool(const engine::TouchEvent&)>(
            [](const engine::TouchEvent&) { return false; });
    }

    QZObjectListeners listeners;
    std::shared_ptr<engine::Rect> button;
};

TEST_F(QZObjectListenersTest, FunctionsComeBeforeObjectsEachInTheOrderAdded) {
    EXPECT_FALSE(listeners.hasListenerForEvent(*button, "touch"));
    EXPECT_TRUE(listeners.getListenersForEvent(*button, "touch").empty());

    const auto first = std::make_shared<TouchRecorder>();
    const auto second = std::make_shared<TouchRecorder>();
    // Objects and functions are added in turn, so the expected list can only come from grouping
    // them by kind and keeping the order within each group.
    const auto byObject = listeners.addEventListener(*button, "touch", first);
    const auto byFunction = listeners.addEventListener(*button, "touch", touchFunction());
    const auto secondObject = listeners.addEventListener(*button, "touch", second);
    const auto lateFunction = listeners.addEventListener(*button, "touch", touchFunction());

    EXPECT_TRUE(listeners.hasListenerForEvent(*button, "touch"));
    // A function is known by the id of its subscription, and an object by its own pointer.
    const std::vector<NodeListener> expected{byFunction.id(), lateFunction.id(),
                                             std::shared_ptr<const void>(first),
                                             std::shared_ptr<const void>(second)};
    EXPECT_EQ(listeners.getListenersForEvent(*button, "touch"), expected);

    // Each kind is looked for among its own kind, and an object is itself through any pointer to it.
    EXPECT_TRUE(listeners.isListenerOnObject(*button, "touch", byFunction.id()));
    EXPECT_TRUE(listeners.isListenerOnObject(*button, "touch", std::shared_ptr<const void>(second)));
    // This pointer shares ownership with the recorder but holds the address of a member, so a
    // match shows that objects are compared by owner and not by address.
    const std::shared_ptr<const void> alias(second, &second->phases);
    EXPECT_TRUE(listeners.isListenerOnObject(*button, "touch", alias));
    EXPECT_FALSE(listeners.isListenerOnObject(*button, "tap", byFunction.id()));
    EXPECT_FALSE(listeners.isListenerOnObject(*button, "touch", std::make_shared<int>(1)));
    // An empty id stands for no listener and matches none.
    EXPECT_FALSE(listeners.isListenerOnObject(*button, "touch", ListenerId{}));
    EXPECT_FALSE(listeners.hasListenerForEvent(*button, "tap"));
    // Asking about an unknown event just answers false, whereas adding a listener for one throws,
    // as shown next.
    EXPECT_FALSE(listeners.hasListenerForEvent(*button, "no such event"));

    EXPECT_THAT([&] { (void)listeners.addEventListener(*button, "drag", first); },
                throwsMessage("QZObjectListeners : a node has no event drag"));
    // The event exists here, but the function takes a touch and not a tap, so the add is refused
    // with a different message.
    EXPECT_THAT([&] { (void)listeners.addEventListener(*button, "tap", touchFunction()); },
                throwsMessage("QZObjectListeners : a listener of another kind for the event tap"));
}

TEST_F(QZObjectListenersTest, AnObjectListenerHearsRealTouchesUntilItGoes) {
    auto recorder = std::make_shared<TouchRecorder>();
    // The subscription does not keep the recorder alive. It is still held when the recorder is
    // reset below, and yet the listener is gone.
    const auto listening = listeners.addEventListener(*button, "touch", recorder);
    addBackdrop();
    press({200, 150});
    step();
    lift({200, 150});
    EXPECT_THAT(recorder->phases, testing::ElementsAre(engine::TouchPhase::Began, engine::TouchPhase::Ended));
    EXPECT_TRUE(takeLog().empty());  // it answered true, so the backdrop heard nothing

    // An object that nothing else holds listens no more, and the touch goes on behind.
    recorder.reset();
    EXPECT_FALSE(listeners.hasListenerForEvent(*button, "touch"));
    press({200, 150});
    EXPECT_THAT(takeLog(), testing::ElementsAre("backdrop"));
    lift({200, 150});
}

TEST_F(QZObjectListenersTest, EndedListenersAndThoseOfARemovedNodeAreGone) {
    auto tap = listeners.addEventListener(
        *button, "tap", std::function<bool(const engine::TapEvent&)>([this](const engine::TapEvent&) {
            log.emplace_back("tapped");
            return true;
        }));
    // The id is copied now because the subscription gives a null id once it is reset, and the old
    // value is needed to ask for the ended listener.
    const ListenerId id = tap.id();
    std::vector<std::string> heard;
    const auto removed = listeners.addEventListener(
        *button, "removed", std::function<void()>([&] { heard.emplace_back("removed"); }));
    EXPECT_TRUE(listeners.isListenerOnObject(*button, "tap", id));
    // The local subscription hides the fixture's method of the same name, hence the explicit this.
    this->tap({200, 150});
    EXPECT_THAT(takeLog(), testing::ElementsAre("tapped"));

    tap.reset();
    EXPECT_EQ(tap.id(), nullptr);
    EXPECT_FALSE(listeners.isListenerOnObject(*button, "tap", id));
    EXPECT_FALSE(listeners.hasListenerForEvent(*button, "tap"));
    this->tap({200, 150});
    EXPECT_TRUE(takeLog().empty());

    EXPECT_TRUE(listeners.hasListenerForEvent(*button, "removed"));
    // Removing the node first tells its "removed" listeners and then drops them. The test's own
    // pointer keeps the button alive, so it can still be asked afterwards.
    button->removeSelf();
    EXPECT_THAT(heard, testing::ElementsAre("removed"));
    EXPECT_FALSE(listeners.hasListenerForEvent(*button, "removed"));
}

TEST_F(QZObjectListenersTest, ItSeesTheListenersThatTheEngineAndTheLibraryAddedToo) {
    // This listener is added on the node's own signal, without the listeners object, and has to
    // show up in its answers all the same.
    const auto direct = button->onTouch.listen([](const engine::TouchEvent&) { return false; });
    QZSwipe swipe(engine().input, button);
    swipe.addSwipeEventListener();
    const auto recorder = std::make_shared<TouchRecorder>();
    const auto byObject = listeners.addEventListener(*button, "touch", recorder);
    const auto found = listeners.getListenersForEvent(*button, "touch");
    // An assertion that ends the test, because the lines below index into the list. The two
    // functions come first in the order they were added, and the object comes last.
    ASSERT_EQ(found.size(), 3U) << "the engine's listener, the swipe's and the object";
    EXPECT_EQ(found[0], NodeListener(direct.id()));
    EXPECT_EQ(found[2], NodeListener(std::shared_ptr<const void>(recorder)));
    EXPECT_TRUE(listeners.isListenerOnObject(*button, "touch", direct.id()));

    const auto tapped = button->onTap.listen([](const engine::TapEvent&) { return true; });
    EXPECT_TRUE(listeners.hasListenerForEvent(*button, "tap"));
    EXPECT_FALSE(listeners.hasListenerForEvent(*button, "removed"));
}

}  // namespace
}  // namespace qz::test
