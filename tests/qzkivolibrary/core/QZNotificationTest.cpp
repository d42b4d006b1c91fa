/*
 * Exercises the signal bus, where a listener is registered under a path of words and a delivery
 * walks that path from its first word down, gathering the answers. Most tests add named listeners
 * that answer their own name, so the list returned by a delivery is also the order of the calls.
 * Many of them change the listeners while a delivery runs, to pin down what the running delivery
 * still calls and what a later one sees.
 */
#include "qzkivolibrary/core/QZNotification.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Query = Signal<std::string()>;

const Query kBuilding{"Building"};
const Query kAll = kBuilding / "query" / "all";

// Holds the bus together with the subscriptions made on it. Members are destroyed in reverse
// order, so the subscriptions go first, then the bus, then the sink and the settings it was built
// with.
class BusTest : public testing::Test {
protected:
    /// A listener that runs `action` and answers its own name.
    void add(
        const Query& signal, const std::string& name, const std::function<void()>& action = [] {}) {
        listeners[name] = bus.registerListener(signal, [=] {
            action();
            return name;
        });
    }

    RecordingErrorSink errors;
    ConfigQZ config;
    QZNotification bus{errors, config};
    // Keyed by the name given to add. Erasing an entry ends that listener, so the names within a
    // test have to differ.
    std::map<std::string, Subscription> listeners;
};

TEST_F(BusTest, WalksThePathAndCallsTheNewestFirstAtEachLevel) {
    add(kAll, "c1");
    add(kBuilding, "b1");
    add(kBuilding / "query", "q1");
    add(kBuilding, "b2");
    add(kAll, "c2");
    // A sibling of a word on the path and a word below its end are both left out of the delivery
    // to kAll.
    add(kBuilding / "update", "beside");
    add(kAll / 5, "below");
    EXPECT_THAT(bus.notify(kAll), ElementsAre("b2", "b1", "q1", "c2", "c1"));
    // The number 5 in a path is the same word as the text "5".
    EXPECT_EQ(bus.notify(kAll / "5").back(), "below");
    EXPECT_THAT(bus.notify(Query{"Shop"}), IsEmpty());
}

TEST_F(BusTest, ARemovalMovesTheLastListenerIntoTheFreedPlace) {
    for (const char* name : {"b1", "b2", "b3"}) add(kBuilding, name);
    listeners.erase("b1");
    // Taking out b1 puts b3 in its place, so the list is b3, b2, and walking it from the end gives
    // b2 first.
    EXPECT_THAT(bus.notify(kBuilding), ElementsAre("b2", "b3"));
    // b3 has moved since it was registered, and its subscription still has to find it.
    listeners.erase("b3");
    EXPECT_THAT(bus.notify(kBuilding), ElementsAre("b2"));
}

TEST_F(BusTest, FalseIsAnAnswerAndNothingIsNot) {
    const Signal<bool(int)> isOdd{"odd"};
    const auto answers = bus.registerListener(isOdd, [](int n) { return n % 2 == 1; });
    const auto declines = bus.registerListener(isOdd, [] { return std::optional<bool>(); });
    const auto maybe = bus.registerListener(isOdd, [] { return std::optional(false); });
    const auto silent = bus.registerListener(isOdd, [](int) {});
    // Only two of the four listeners count: an empty optional and a void return add nothing to the
    // answers.
    EXPECT_THAT(bus.signal(isOdd)(2), ElementsAre(false, false));

    int value = 0;
    const Signal<int*()> pointers{"pointers"};
    const auto null = bus.registerListener(pointers, [] { return nullptr; });
    const auto real = bus.registerListener(pointers, [&] { return &value; });
    EXPECT_THAT(bus.notify(pointers), ElementsAre(&value));

    const Signal<std::shared_ptr<int>()> owners{"owners"};
    const auto empty = bus.registerListener(owners, [] { return std::shared_ptr<int>(); });
    EXPECT_THAT(bus.notify(owners), IsEmpty());
}

TEST_F(BusTest, AListenerTakesAsMuchOfThePayloadAsItWants) {
    struct Observer {
        void onClock(int& count) { ++count; }
    } observer;
    const Signal<void(int&, std::string)> clock{"Building", "clock"};
    std::string key;
    int heard = 0;
    const auto whole = bus.registerListener(clock, [&](int&, const std::string& sent) { key = sent; });
    // The method takes only the leading int, by reference, so its increment reaches the sender's
    // own variable.
    const auto leading = bus.registerListener(clock / "central", observer, &Observer::onClock);
    const auto prefix = bus.registerListener(Signal<>{"Building"}, [&] { ++heard; });

    int count = 0;
    bus.notify(clock / "central", count, "central");
    EXPECT_EQ(std::tie(count, key, heard), std::tuple(1, "central", 1));

    // The path has listeners for an int and a string, so sending a double is refused. The same
    // goes below for asking an int of listeners that answer text.
    EXPECT_THROW(bus.notify(Signal<void(double)>{"Building", "clock"}, 1.0), AssertionError);
    add(kAll, "text");
    EXPECT_THROW(bus.notify(Signal<int()>(kAll.path())), AssertionError);
}

TEST_F(BusTest, OnlyAnObserversErrorIsCaught) {
    add(kBuilding, "after");
    // Passing an observer is what makes the bus catch the error, report it and go on to the next
    // listener.
    const auto observed = bus.registerListener(kBuilding, *this, [] { fail("broken {}", 1); });
    EXPECT_THAT(bus.notify(kBuilding), ElementsAre("after"));
    EXPECT_THAT(errors.messages, ElementsAre("(safecall) broken 1"));

    add(kBuilding, "plain", [] { fail("plain"); });
    EXPECT_THROW(bus.notify(kBuilding), AssertionError);
    // The plain listener is the newest and runs first, so its error leaves notify before the
    // observed one can report again.
    EXPECT_EQ(errors.messages.size(), 1U);
}

TEST_F(BusTest, ADeadObserverIsDroppedByTheFirstDeliveryThatMeetsIt) {
    auto observer = std::make_shared<engine::Object>();
    const auto listener = bus.registerListener(kBuilding, *observer, [] { return "alive"; });
    EXPECT_THAT(bus.notify(kBuilding), ElementsAre("alive"));
    observer.reset();
    EXPECT_THAT(bus.notify(kBuilding), IsEmpty());
    EXPECT_FALSE(listener.active());
}

TEST_F(BusTest, RemovalsDuringADeliveryNeitherSkipNorRepeatTheOthers) {
    config.debug = true;
    for (const char* name : {"a", "b", "c"}) add(kBuilding, name);
    add(kBuilding, "d", [&] {
        // With self gone the list is a, b, c, d. Erasing a and then b moves d to place 1 and c to
        // place 2. The walk then finds nothing at place 3, calls c, and meets d a second time at
        // place 1, where it warns instead of calling it.
        listeners.erase("a");
        listeners.erase("b");
    });
    add(kBuilding, "self", [&] { listeners.erase("self"); });

    const auto printed =
        printedBy([&] { EXPECT_THAT(bus.notify(kBuilding), ElementsAre("self", "d", "c")); });
    EXPECT_THAT(printed, HasSubstr("tried to call a listener that does not exist."));
    EXPECT_THAT(printed, HasSubstr("twice in the same loop. This probably means the following signal is "
                                   "order-dependent at index 1\nprintTable call :"));
}

TEST_F(BusTest, AListenerAddedDuringADeliveryIsCalledOnlyFurtherDownThePath) {
    // The listeners of a level are settled when the walk reaches it, so an addition to the same
    // level waits for the next delivery, while one on a deeper level is still met.
    add(kBuilding, "first", [&] {
        add(kBuilding, "same level");
        add(kAll, "deeper");
    });
    EXPECT_THAT(bus.notify(kAll), ElementsAre("first", "deeper"));
}

TEST_F(BusTest, DeregisterAllLetsTheRunningDeliveryFinishAndSparesLaterListeners) {
    add(kAll, "old");
    add(kBuilding, "clears", [&] {
        bus.deregisterAll("Building");
        add(kAll, "new");
        // This subscription was already swept away by deregisterAll, and ending it again must
        // leave the new listener alone.
        listeners.erase("clears");
    });
    EXPECT_THAT(bus.notify(kAll), ElementsAre("clears", "old"));
    listeners.erase("old");
    EXPECT_THAT(bus.notify(kAll), ElementsAre("new"));
}

TEST_F(BusTest, AListenerRemovedDuringADeliveryIsFreedWhenTheDeliveryEnds) {
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = captured;
    // The pointer is moved into the listener, so the weak pointer expires only once the bus has
    // let go of the function.
    add(kBuilding, "removed", [captured = std::move(captured)] { ++*captured; });
    add(kBuilding, "remover", [&] { listeners.erase("removed"); });
    EXPECT_THAT(bus.notify(kBuilding), ElementsAre("remover"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(BusTest, AListenerAddedAfterDeregisterAllOutlivesTheOldSubscriptionsOfItsWord) {
    add(kBuilding, "old", [&] {
        bus.deregisterAll("Building");
        add(kBuilding, "new");
        // The old and the new listener were each the first under this word, so ending the old one
        // must not take out its successor.
        listeners.erase("old");
    });
    EXPECT_THAT(bus.notify(kBuilding), ElementsAre("old"));
    EXPECT_THAT(bus.notify(kBuilding), ElementsAre("new"));
}

}  // namespace
}  // namespace qz::test
