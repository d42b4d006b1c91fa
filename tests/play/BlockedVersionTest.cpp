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
    driver.wait(7000);
    EXPECT_TRUE(driver.state().shows("This game is outdated"));
    EXPECT_THAT(driver.state().buttons,
                ElementsAre(Field(&State::Button::name, "Later"), Field(&State::Button::name, "Update")));

    driver.tapButton("Later");
    driver.wait(500);
    EXPECT_FALSE(driver.state().shows("This game is outdated"));
    EXPECT_THAT(driver.state().errors, IsEmpty());
}

}  // namespace
}  // namespace playtest
