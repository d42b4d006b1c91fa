/*
 * Feeds a castle's state machine inputs in and out of turn and checks both the state it ends in
 * and the steps it reports. Two listeners write to one string, so the order of leaving and
 * entering can be compared as text.
 */
#include "taffyton/buildings/CastleLife.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace taffyton {
namespace {

using enum BuildingState;
using Input = CastleLife::Input;

TEST(CastleLife, AnUpgradeRunsOnlyInItsOrderAndEachStepIsReportedLeavingFirst) {
    CastleLife castle;
    std::string steps;
    const engine::Handle entries =
        castle.entered.listen([&](BuildingState state) { steps += " +" + std::string(nameOf(state)); });
    const engine::Handle exits =
        castle.left.listen([&](BuildingState state) { steps += " -" + std::string(nameOf(state)); });
    castle.begin();
    EXPECT_EQ(castle.state(), Idle);

    struct Case {
        Input input;
        BuildingState to;  ///< the state before when the input is ignored
        std::string_view steps;
    };
    const Case cases[] = {
        {Input::UpgradeComplete, Idle, ""},
        {Input::UpgradeClaimed, Idle, ""},
        {Input::Upgrade, Upgrading, " -idle +upgrading"},
        {Input::Upgrade, Upgrading, ""},
        {Input::UpgradeClaimed, Upgrading, ""},
        {Input::UpgradeComplete, WaitingUpgradeClaim, " -upgrading +waitingUpgradeClaim"},
        {Input::Upgrade, WaitingUpgradeClaim, ""},
        {Input::UpgradeClaimed, Idle, " -waitingUpgradeClaim +idle"},
    };
    // Drops what begin() may have reported, so that the first row is compared with its own steps
    // only.
    steps.clear();
    // One castle goes through the whole table, so each row starts in the state the row before left
    // behind and the rows cannot be reordered. An ignored input must leave the state alone and
    // also report nothing, which the empty text checks.
    for (const auto& [input, to, expected] : cases) {
        castle.feed(input);
        EXPECT_EQ(castle.state(), to) << static_cast<int>(input);
        EXPECT_EQ(steps, expected) << static_cast<int>(input);
        steps.clear();
    }
}

}  // namespace
}  // namespace taffyton
