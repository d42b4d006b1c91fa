/*
 * Checks how the game's tuning is read from shipped defaults and remote overrides, and how faulty
 * values are handled. A remote field of the wrong type is reported and replaced by its default,
 * while a missing default stops the reading with an exception. A separate check compares overrides
 * with the shipped record and refuses names that do not exist there.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/FakeContainer.hpp"
#include "support/LibraryFixture.hpp"
#include "taffyton/config/Tuning.hpp"

namespace taffyton {
namespace {

using namespace testing;

// Serves both as the defaults file and as the list of known names for the check on unread tuning,
// so a field removed here affects both.
constexpr std::string_view kShipped = R"({
    "Gameplay": {"expLevels": [10, 30], "hasteHCPerMin": 0.25, "minimumFractionForProductionCollection": 0.1},
    "PartyBalloons": {"spawnTimeInSeconds": 20, "maxLimit": 2, "rewardSC": 15},
    "RebootUniverse": {"HCBonus": 100, "SCProductionBonusFraction": 0.25},
    "FindEventConfig": {"miniEventTimer": 600, "miniEventHCCounter": 1, "miniEventRewardHC": 15,
                        "miniEventRewardSC": 200},
    "BreakEventConfig": {"breakFrequencyInHours": 8, "breakRewardInSC": 150},
    "kVideoOfferData": {"kCoinsPerVideoOffer": 250, "kGemsPerVideoOffer": 2, "kMaxTimeForHurryInSeconds": 1800},
    "Menus": {"rateButtonMessage": "Rate us!"},
    "LocalNotifications": {"longTimeOutOfApp": [172800, 604800]},
    "Paint": {"HCPerBucketPack": 5}})";

struct RemoteTuningTest : qz::test::LibraryFixture {
    // The defaults have to be written and listed before read() first asks for the library's tags.
    RemoteTuningTest() {
        writeResource("defaults.json", kShipped);
        config.tags.fileList = {"defaults.json"};
    }

    // Reads afresh on each call, so a test can rewrite the defaults or serve a remote record
    // before calling it.
    Tuning read() { return Tuning::read(library().tags); }
};

TEST_F(RemoteTuningTest, ReadsTheShippedDefaultsWithoutARemoteRecord) {
    const Tuning tuning = read();
    EXPECT_THAT(tuning.gameplay.expLevels, ElementsAre(10, 30));
    EXPECT_EQ(tuning.gameplay.minimumFractionForProductionCollection, 0.1);
    EXPECT_EQ(tuning.reboot.productionBonusFraction, 0.25);
    EXPECT_EQ(tuning.finds.gemsEvery, 1);
    EXPECT_EQ(tuning.breaks.rewardInSC, 150);
    EXPECT_EQ(tuning.videoOffers.gemsPerVideoOffer, 2);
    EXPECT_EQ(tuning.menus.rateButtonMessage, "Rate us!");
    EXPECT_THAT(tuning.reminders.longTimeOutOfApp, ElementsAre(172800, 604800));
    // Having no remote record is a normal start and must not be reported as an error.
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(RemoteTuningTest, AWrongRemoteFieldIsReportedOnceInOrderAndGivesWayToTheDefault) {
    // Served before the reading, with three wrong types among correct values. The whole number 1
    // for hasteHCPerMin is accepted although the default is a fraction, so it adds no error below.
    const auto container = qz::test::serveRemotely(
        *this, R"({"BreakEventConfig": {"breakFrequencyInHours": "often", "breakRewardInSC": 90},
                   "Gameplay": {"expLevels": 5, "hasteHCPerMin": 1,
                                "minimumFractionForProductionCollection": 0.5},
                   "Menus": {"rateButtonMessage": 3}})"_json);
    const Tuning tuning = read();
    EXPECT_EQ(tuning.breaks.frequencyInHours, 8);
    // Only the faulty field falls back. Its neighbour in the same record keeps the remote 90 and
    // does not return to the shipped 150.
    EXPECT_EQ(tuning.breaks.rewardInSC, 90);
    EXPECT_THAT(tuning.gameplay.expLevels, ElementsAre(10, 30));
    EXPECT_EQ(tuning.gameplay.minimumFractionForProductionCollection, 0.5);
    EXPECT_EQ(tuning.menus.rateButtonMessage, "Rate us!");
    // The complaints follow the order in which the tuning is read and not that of the remote
    // record, which lists the breaks before the gameplay. The exact list also shows that no field
    // is reported twice.
    EXPECT_THAT(
        takeErrors(),
        ElementsAre("QZTagsManager: GTM table 'Gameplay' has value with wrong type in key 'expLevels'. "
                    "Expected 'table' got 'number'",
                    EndsWith("'breakFrequencyInHours'. Expected 'number' got 'string'"),
                    EndsWith("'rateButtonMessage'. Expected 'string' got 'number'")));
}

TEST_F(RemoteTuningTest, AShippedDefaultThatIsMissingStopsTheStart) {
    // Replaces the fixture's file before anything is read. The two fields that remain are valid,
    // so the exception has to name the third.
    writeResource("defaults.json", R"({"Gameplay": {"expLevels": [10], "hasteHCPerMin": 0.25}})");
    EXPECT_THAT([&] { return read(); },
                ThrowsMessage<qz::JsonError>(HasSubstr("'Gameplay.minimumFractionForProductionCollection'")));
}

// Works on decoded records alone and needs no library. The names are compared by their full path,
// so a single missing letter deep in a record is found, and so is an unknown record that is empty.
// A list may be longer than the shipped one: three levels in place of two are accepted.
TEST(UnreadTuning, IsRefusedAtAnyDepthOfARecord) {
    const qz::Json shipped = qz::decodeJson(kShipped);
    // An empty complaint: accepted.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"Gameplay": {"minimumFractionForProductionColection": 0.5}})",
         "the tuning sets 'Gameplay.minimumFractionForProductionColection', which nothing in the game reads"},
        {R"({"Menus": {"rateButtonMessage": "Rate!"}, "Menu": {}})", "'Menu'"},
        {R"({"Gameplay": {"expLevels": [1, 2, 3]}, "Paint": {"HCPerBucketPack": 1}})", ""},
        // A record in place of a number replaces it whole, as the merge does, and is not looked into.
        {R"({"PartyBalloons": {"maxLimit": {"x": 1}}})", ""},
    };
    for (const auto& [overrides, complaint] : cases) {
        // Wrapped in a lambda because ThrowsMessage calls what it is given and examines the
        // exception itself.
        const auto check = [&] { refuseUnreadTuning(shipped, qz::decodeJson(overrides)); };
        // An empty text would be found in any message, so the accepted rows need a check of their
        // own that nothing is thrown.
        if (complaint.empty()) {
            EXPECT_NO_THROW(check()) << overrides;
        } else {
            EXPECT_THAT(check, ThrowsMessage<qz::JsonError>(HasSubstr(complaint))) << overrides;
        }
    }
}

}  // namespace
}  // namespace taffyton
