/*
 * Checks what an event promises when its listeners interfere with it: during a dispatch one drops
 * handles and adds a listener, one destroys the event itself, and one throws. A listener stays in
 * the list as long as its handle is kept, or without one once detached.
 */
#include "engine/base/Event.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(Event, SurvivesChangesToItsListDuringDispatch) {
    Event<void()> event;
    std::string calls;
    Handle first;
    Handle second;
    Handle late;
    // In the first dispatch the second listener is dropped before its turn and the late one has to
    // wait, so the two rounds give "first third " and "third late ".
    first = event.listen([&] {
        first.reset();
        second.reset();
        late = event.listen([&] { calls += "late "; });
        calls += "first ";
    });
    second = event.listen([&] { calls += "second "; });
    const Handle third = event.listen([&] { calls += "third "; });

    event.dispatch();
    event.dispatch();
    EXPECT_EQ(calls, "first third third late ");
}

TEST(Event, MayBeDestroyedByItsListener) {
    auto event = std::make_unique<Event<void()>>();
    const Handle destroyer = event->listen([&] { event.reset(); });
    const Handle after = event->listen([] { FAIL(); });
    event->dispatch();
    EXPECT_FALSE(after.active());
}

TEST(Event, GuardedDispatchReportsAndGoesOn) {
    std::string reported;
    Faults faults([&](const UnhandledError& error) { reported = error.message; });
    Event<bool()> event;
    event.listen([]() -> bool { throw std::runtime_error("boom"); }).detach();
    event.listen([] { return true; }).detach();

    EXPECT_TRUE(event.dispatchGuarded(faults));
    EXPECT_EQ(reported, "boom");
    EXPECT_THROW(event.dispatch(), std::runtime_error);
}

}  // namespace
}  // namespace engine
