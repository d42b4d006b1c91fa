/*
 * Checks that listeners are found by the name of an event, that an error in one does not keep the
 * others from hearing, and that a payload of another type is refused.
 */
#include "engine/base/RuntimeEvents.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Score {
    int points = 0;
};

const RuntimeEvent<Score> kScored{"scored"};
const RuntimeEvent<std::string> kScoredAsText{"scored"};

TEST(RuntimeEvents, EveryListenerOfTheNameHearsUntilItsHandleIsDropped) {
    std::vector<std::string> faults;
    Faults sink([&](const UnhandledError& error) { faults.push_back(error.message); });
    RuntimeEvents events(sink);
    int heard = 0;
    Handle first = events.listen(kScored, [&](const Score& score) { heard += score.points; });
    const Handle failing = events.listen(kScored, [](const Score&) { throw std::runtime_error("broken"); });
    const Handle last = events.listen(kScored, [&](const Score& score) { heard += 10 * score.points; });

    events.dispatch(kScored, {2});
    first.reset();
    events.dispatch(kScored, {1});
    // The first dispatch adds 2 + 20 and the second, with the first handle gone, adds only 10. The
    // failing listener reports once in each.
    EXPECT_EQ(heard, 32);
    EXPECT_EQ(faults.size(), 2U) << "the others were still called";
    EXPECT_THROW(events.dispatch(kScoredAsText, std::string("two")), std::logic_error);
}

}  // namespace
}  // namespace engine
