/*
 * Starts the game with a tuning override that demands version code 1e6, then checks that the
 * outdated notice offers its two buttons and goes away once Later is tapped.
 */
#include <gmock/gmock.h>

#include "playtest/Driver.hpp"
#include "support/TempDirectory.hpp"

namespace playtest {
namespace {

using namespace testing;

TEST(BlockedVersionTest, StaysInFrontOfTheGameUntilThePlayerPutsTheUpdateOff) {
    const support::TempDirectory data;
    Driver driver(
        {.dataDirectory = data.path(), .game = {.tuningOverride = R"({"MinimumVersionCode": 1e6})"}});
    // The steps below need the buttons, so a notice that never comes ends the test here.
    ASSERT_TRUE(driver.waitUntil([&] { return driver.state().button("Update") != nullptr; }, 10'000))
        << "the game was not told that it is outdated";
    EXPECT_TRUE(driver.state().shows("This game is outdated"));
    EXPECT_THAT(driver.state().buttons,
                ElementsAre(Field(&State::Button::name, "Later"), Field(&State::Button::name, "Update")));

    driver.tapButton("Later");
    EXPECT_TRUE(driver.waitUntil([&] { return !driver.state().shows("This game is outdated"); }, 3000))
        << "the notice stayed";
    EXPECT_THAT(driver.state().errors, IsEmpty());
}

}  // namespace
}  // namespace playtest
